#pragma once

#include "ValueSmoother.h"

/** Two ValueSmoothers in a row, the second following the first. A single one-pole starts its
    glide with a corner, and a corner in a gain is heard as a click; the second pole rounds it
    off. Once a glide has landed the value stays put, so a held setting costs nothing. */
struct ValueGlide
{
    /** Rounding stalls a one-pole a few ulps short of its target. A glide lands either exactly on
        the target, as a value applied without gliding would be, or where the first pole alone
        stalls, as the single one-pole of the Mix and Power fades always has. */
    enum class Landing
    {
        onTarget,
        whereStalled
    };

    ValueSmoother follower;
    ValueSmoother output;

    explicit ValueGlide (Landing howItLands = Landing::onTarget) noexcept :
        landing (howItLands)
    {
    }

    void setPole (float a) noexcept
    {
        follower.setPole (a);
        output.setPole (a);
    }

    void setTarget (float t) noexcept
    {
        if (t != follower.target)
        {
            follower.target = t;
            resting = false;
        }
    }

    /** Starts a fresh glide towards the target from v. */
    void restartFrom (float v) noexcept
    {
        follower.current = output.current = output.target = v;
        resting = false;
        jumpPending = false;
    }

    /** The next settle takes the target at once: for set-up, when nothing is playing yet. */
    void jumpOnNextSettle() noexcept
    {
        jumpPending = true;
    }

    float value() const noexcept
    {
        return output.current;
    }

    float step() noexcept
    {
        if (! resting)
        {
            output.target = follower.step();
            output.step();
            land();
        }
        return output.current;
    }

    /** Call before each run of steps; returns true when the value holds still through them. */
    bool settle() noexcept
    {
        if (jumpPending)
        {
            follower.current = output.current = output.target = follower.target;
            jumpPending = false;
            resting = true;
        }
        if (! resting)
            land();
        return resting;
    }

private:
    // Decided sample by sample, so where a glide lands does not depend on the block sizes.
    void land() noexcept
    {
        if (follower.current != follower.target && ! follower.isAtRest())
            return;
        if (landing == Landing::onTarget)
            follower.current = follower.target;

        output.target = follower.current;
        if (output.current != output.target && ! output.isAtRest())
            return;

        output.current = output.target;
        resting = true;
    }

    Landing landing;
    bool resting = false;
    bool jumpPending = false;
};
