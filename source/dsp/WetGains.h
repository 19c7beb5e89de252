#pragma once

#include "ValueGlide.h"

/** The input and output gains around the circuit, gliding per sample at the processing rate. */
struct WetGains
{
    ValueGlide input;
    ValueGlide output;

    /** Gains that stay where they are, for processing a channel on its own. */
    static WetGains held (float inputGain, float outputGain) noexcept
    {
        WetGains gains;
        gains.input.setTarget (inputGain);
        gains.output.setTarget (outputGain);
        gains.input.jumpOnNextSettle();
        gains.output.jumpOnNextSettle();
        return gains;
    }

    void setPole (float a) noexcept
    {
        input.setPole (a);
        output.setPole (a);
    }

    /** Both gains must be settled before a run of steps, so neither may be skipped. */
    bool settle() noexcept
    {
        const bool inputAtRest = input.settle();
        const bool outputAtRest = output.settle();
        return inputAtRest && outputAtRest;
    }
};
