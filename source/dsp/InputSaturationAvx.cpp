// Compiled with AVX enabled (and multiply-add fusion off); called only where the CPU has AVX.

#include "InputSaturation.h"

#include "InputSaturationLanes.h"

namespace InputSaturation
{
void saturateAvx (const float* input, float* output, int numSamples, double scale, double drive) noexcept
{
    saturateRun<4> (input, output, numSamples, scale, drive);
}

void erfOfAvx (const double* x, double* result, int numValues) noexcept
{
    erfRun<4> (x, result, numValues);
}
} // namespace InputSaturation
