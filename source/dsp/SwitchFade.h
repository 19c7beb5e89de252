#pragma once

#include <limits>

/** Takes the output down to silence and back up along raised-cosine ramps, so that a switch
    which would otherwise jump (the HQ switch, with its change of latency) happens unheard. */
class SwitchFade
{
public:
    /** Sets the ramp length and opens the fade fully. */
    void prepare (int newRampLength) noexcept;

    /** Starts or continues the ramp down to silence. */
    void fadeOut() noexcept;

    /** Stays silent for silentSamples, then ramps up to full level. */
    void fadeIn (int silentSamples) noexcept;

    bool isSilent() const noexcept
    {
        return position == 0;
    }

    bool isFadingOut() const noexcept
    {
        return direction < 0;
    }

    /** How many samples the ramp down still takes; a switch is due right after them. */
    int samplesUntilSilent() const noexcept
    {
        return isFadingOut() ? position : std::numeric_limits<int>::max();
    }

    /** Multiplies the samples by the fade and advances it. */
    void apply (float* const* channels, int numChannels, int numSamples) noexcept;

private:
    float gainAt (int p) const noexcept;

    int rampLength = 1;
    int position = 1;
    int direction = 0;
    int silentRemaining = 0;
};
