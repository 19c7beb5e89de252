#include "Modulation.h"

#include "LfoWavetable.h"

#include <cmath>

namespace Modulation
{
float freeRate (float v) noexcept
{
    return (std::pow (65.46281f, v) * 0.015512821f - 0.015512821f) * 10.0f + 0.1f;
}

int divisionIndexFor (float v) noexcept
{
    return static_cast<int> (26.0f * v);
}

float syncedRate (int divisionIndex, const float* divisionBeats, int tempoBpm, int numerator, int denominator) noexcept
{
    const int barsPerBeat = numerator / denominator;
    return static_cast<float> (barsPerBeat) * (static_cast<float> (tempoBpm) / 60.0f) / divisionBeats[divisionIndex];
}

float incrementFor (float rateHz, double lfoSampleRate) noexcept
{
    return static_cast<float> (static_cast<double> (static_cast<float> (LfoWavetable::length) * rateHz) / lfoSampleRate);
}
} // namespace Modulation
