/*
 * Turns speed settings, tempo and song position into sweep rates, wavetable increments and phases,
 * with no state of its own.
 */
#include "Modulation.h"

#include "LfoWavetable.h"

#include <cmath>

namespace Modulation
{
namespace
{
constexpr double slowestTempo = 20.0;
constexpr double fastestTempo = 999.0;
} // namespace

float freeRate (float v) noexcept
{
    return (std::pow (65.46281f, v) * 0.015512821f - 0.015512821f) * 10.0f + 0.1f;
}

// Truncates, so 0.5 gives 13, and 26 is reached only at v = 1; the divisions table therefore needs
// 27 entries.
int divisionIndexFor (float v) noexcept
{
    return static_cast<int> (26.0f * v);
}

// At 120 beats per minute a division of half a beat gives 4 Hz.
float syncedRate (int divisionIndex, const float* divisionBeats, float tempoBpm) noexcept
{
    return (tempoBpm / 60.0f) / divisionBeats[divisionIndex];
}

float incrementFor (float rateHz, double lfoSampleRate) noexcept
{
    return static_cast<float> (static_cast<double> (static_cast<float> (LfoWavetable::length) * rateHz) / lfoSampleRate);
}

// A NaN tempo fails both comparisons and so yields the fallback.
double saneTempo (double bpm, double fallback) noexcept
{
    return bpm >= slowestTempo && bpm <= fastestTempo ? bpm : fallback;
}

float lockedPhase (double quarterNotes, float divisionBeats) noexcept
{
    // Five quarter notes into a division of four is 1.25 cycles, so position 283.25. Taking the
    // floor keeps positions before the song start in range: -1 quarter note gives 0.75 of a cycle.
    // A NaN fails the test below and becomes 0.
    const double cycles = quarterNotes / static_cast<double> (divisionBeats);
    const double position = (cycles - std::floor (cycles)) * LfoWavetable::length;
    // Rounding may land exactly on the length, which the oscillator never holds.
    const auto phase = static_cast<float> (position);
    return phase < static_cast<float> (LfoWavetable::length) && phase >= 0.0f ? phase : 0.0f;
}
} // namespace Modulation
