#include "StageFilterDesign.h"

#include <algorithm>
#include <cmath>

namespace StageFilterDesign
{
float frequencyCeiling (double R) noexcept
{
    return R < 44100.0 ? 0.43f * static_cast<float> (R) : 19000.0f;
}

float onePoleGain (double R, float f) noexcept
{
    const float limited = std::min (frequencyCeiling (R), f);
    return static_cast<float> (std::tan (pi * static_cast<double> (limited) / R));
}

float smoothingPole (double R) noexcept
{
    return std::exp (-6.2831855f / (static_cast<float> (R) * 0.010000001f));
}

float stageCutoff (const PhaserStage& slot, float k, float ceiling) noexcept
{
    const float r = slot.variableResistanceMin + (slot.variableResistanceMax - slot.variableResistanceMin) * k;
    const float p = slot.fixedResistance * r / (slot.fixedResistance + r);
    const float fc = static_cast<float> (1.0 / (static_cast<double> (p) * twoPi * static_cast<double> (slot.capacitance)));

    if (fc < 1.0f)
        return 1.0f;

    return std::min (fc, ceiling);
}

float rationalTan (double x) noexcept
{
    const double x2 = x * x;
    const double numerator = ((x2 - 378.0) * x2 + 17325.0) * x2 - 135135.0;
    const double denominator = ((28.0 * x2 - 3150.0) * x2 + 62370.0) * x2 - 135135.0;
    return static_cast<float> (x * numerator / denominator);
}

float stageGain (const PhaserStage& slot, float k, double R) noexcept
{
    const float fc = stageCutoff (slot, k, frequencyCeiling (R));
    return rationalTan (static_cast<double> (fc) * pi / R);
}
} // namespace StageFilterDesign
