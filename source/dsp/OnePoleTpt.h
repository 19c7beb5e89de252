#pragma once

/** Trapezoidal one-pole low-pass; a high-pass is formed as x minus its step. */
struct OnePoleTpt
{
    double sampleRate = 44100.0;
    float state = 0.0f;
    float g = 0.0f;

    float step (float x) noexcept
    {
        const float y = (x * g + state) / (g + 1.0f);
        state = (y + y) - state;
        return y;
    }

    /** The same step with a gain that changes per sample; gainPlusOne is gain + 1, worked out
        once for all the filters that share the gain. */
    float step (float x, float gain, float gainPlusOne) noexcept
    {
        g = gain;
        const float y = (x * g + state) / gainPlusOne;
        state = (y + y) - state;
        return y;
    }
};
