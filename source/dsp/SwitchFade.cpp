/*
 * Scales audio by a gain that follows a position between 0, silent, and rampLength, full level.
 * fadeOut and fadeIn only choose the direction; apply moves the position one step per sample, so a
 * fade advances only with the audio.
 */
#include "SwitchFade.h"

#include <algorithm>
#include <cmath>

void SwitchFade::prepare (int newRampLength) noexcept
{
    rampLength = std::max (1, newRampLength);
    position = rampLength;
    direction = 0;
    silentRemaining = 0;
}

void SwitchFade::fadeOut() noexcept
{
    silentRemaining = 0;
    direction = position > 0 ? -1 : 0;
}

void SwitchFade::fadeIn (int silentSamples) noexcept
{
    silentRemaining = std::max (0, silentSamples);
    // Ramps from wherever position stands, so turning a half-finished fade-out round makes no jump
    // in gain.
    direction = position < rampLength ? 1 : 0;
}

float SwitchFade::gainAt (int p) const noexcept
{
    // A raised cosine starts and ends without a corner, which a straight ramp would click on.
    const double phase = 3.141592653589793 * static_cast<double> (p) / static_cast<double> (rampLength);
    // With a ramp of 240, position 60 gives 0.5 - 0.5 · cos (π/4), about 0.146.
    return static_cast<float> (0.5 - 0.5 * std::cos (phase));
}

void SwitchFade::apply (float* const* channels, int numChannels, int numSamples) noexcept
{
    if (direction == 0 && position == rampLength)
        return;

    for (int i = 0; i < numSamples; ++i)
    {
        if (silentRemaining > 0)
            --silentRemaining;
        else if (direction != 0)
        {
            position += direction;
            if (position <= 0 || position >= rampLength)
                direction = 0;
        }

        const float gain = gainAt (position);
        for (int c = 0; c < numChannels; ++c)
            channels[c][i] *= gain;
    }
}
