#pragma once

#include "ValueSmoother.h"

/** The modulation oscillator and its two smoothers, run over a block: the sweep position
    c = sweep · depth for each sample. */
struct SweepPositions
{
    float& lfoPhase;
    float lfoIncrement;
    float& lfoValue;
    ValueSmoother& sweepSmoother;
    ValueSmoother& depthSmoother;

    /** Advances everything by numSamples samples and writes each sample's c. */
    void run (float* c, int numSamples) noexcept;
};
