#include "StageFilterDesign.h"

#include <algorithm>
#include <cmath>

namespace StageFilterDesign
{
float onePoleGain (double R, float f) noexcept
{
    const float limited = std::min (frequencyCeiling (R), f);
    return static_cast<float> (std::tan (pi * static_cast<double> (limited) / R));
}

float smoothingPole (double R) noexcept
{
    return std::exp (-6.2831855f / (static_cast<float> (R) * 0.010000001f));
}
} // namespace StageFilterDesign
