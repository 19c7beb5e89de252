/*
 * Chooses at run time between four lanes with AVX and two without. Each full group of lanes shares
 * one range test, so a single sample outside the rational range sends its whole group to std::erf.
 */
#include "InputSaturation.h"

#include "InputSaturationLanes.h"

namespace
{
const bool haveAvx = __builtin_cpu_supports ("avx");
} // namespace

namespace InputSaturation
{
void saturate (const float* input, float* output, int numSamples, double scale, double drive) noexcept
{
    if (haveAvx)
        saturateAvx (input, output, numSamples, scale, drive);
    else
        saturateRun<2> (input, output, numSamples, scale, drive);
}

void erfOf (const double* x, double* result, int numValues) noexcept
{
    if (haveAvx)
        erfOfAvx (x, result, numValues);
    else
        erfOfSse2 (x, result, numValues);
}

void erfOfSse2 (const double* x, double* result, int numValues) noexcept
{
    erfRun<2> (x, result, numValues);
}
} // namespace InputSaturation
