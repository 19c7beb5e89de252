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
};
