#pragma once

/** One-pole follower: current moves towards target by the factor (1 - pole) per step. */
struct ValueSmoother
{
    float pole = 0.0f;
    float oneMinusPole = 0.0f;
    float current = 0.0f;
    float target = 0.0f;

    void setPole (float a) noexcept
    {
        pole = a;
        oneMinusPole = 1.0f - a;
    }

    /** True when a step would leave current where it is, as it then stays for good. */
    bool isAtRest() const noexcept
    {
        return pole * current + oneMinusPole * target == current;
    }

    float step() noexcept
    {
        current = pole * current + oneMinusPole * target;
        return current;
    }
};
