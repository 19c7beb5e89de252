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
    /** With AVX2 where the processor has it; tests turn it off to check the SSE2 way. */
    bool useAvx2 = true;

    /** Advances everything by numSamples samples and writes each sample's c. */
    void run (float* c, int numSamples) noexcept;
};
