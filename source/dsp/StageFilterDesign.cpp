/*
 * Turns sweep values and cut-off frequencies into filter coefficients. A run of sweep values goes
 * through one shared loop, four samples at a time, compiled once for the baseline and once for
 * AVX, and a processor check held in a constant picks between them. The fixed filters' gains take
 * their own route, through the library's tangent.
 */
#include "StageFilterDesign.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace
{
using Floats = float __attribute__ ((vector_size (16)));
using Doubles = double __attribute__ ((vector_size (32)));

// The scalar allPassWeights written out for four lanes, operation for operation.
inline void weightsOfRun (const PhaserStage& slot, const float* k, double* input, double* state, int numSamples, double R) noexcept
{
    const double rMin = slot.variableResistanceMin, rMax = slot.variableResistanceMax, fixed = slot.fixedResistance;
    // Both bounds are angles in radians. The upper one stays below π/2, where the tangent has its
    // pole: 19000 · π / 48000 ≈ 1.24.
    const double lowest = StageFilterDesign::pi / R, highest = static_cast<double> (StageFilterDesign::frequencyCeiling (R)) * StageFilterDesign::pi / R;
    constexpr int width = 4;
    int i = 0;
    for (; i + width <= numSamples; i += width)
    {
        Floats lawValues;
        // Copying asks no 16-byte alignment of k, which a load through a Floats pointer would.
        std::memcpy (&lawValues, k + i, sizeof (lawValues));
        const Doubles r = rMin + (rMax - rMin) * __builtin_convertvector(lawValues, Doubles);
        Doubles x = (fixed + r) / (2.0 * static_cast<double> (slot.capacitance) * R * fixed * r);
        // The comparisons match the scalar std::min, so a NaN passes through both alike.
        x = x < lowest ? lowest : (highest < x ? highest : x);

        const Doubles x2 = x * x;
        const Doubles numerator = x * (((x2 - 378.0) * x2 + 17325.0) * x2 - 135135.0);
        const Doubles denominator = ((28.0 * x2 - 3150.0) * x2 + 62370.0) * x2 - 135135.0;
        const Doubles reciprocal = 1.0 / (numerator + denominator);
        const Doubles inputWeight = (numerator - denominator) * reciprocal;
        const Doubles stateWeight = 2.0 * denominator * reciprocal;
        std::memcpy (input + i, &inputWeight, sizeof (inputWeight));
        std::memcpy (state + i, &stateWeight, sizeof (stateWeight));
    }

    // Takes the remainder: with 10 samples, indices 8 and 9.
    for (; i < numSamples; ++i)
    {
        const auto w = StageFilterDesign::allPassWeights (slot, k[i], R);
        input[i] = w.input;
        state[i] = w.state;
    }
}

// Three-operand AVX encoding of the same operations where the processor has it.
__attribute__ ((target ("avx"), flatten)) void weightsOfRunAvx (const PhaserStage& slot, const float* k, double* input, double* state, int numSamples, double R) noexcept
{
    // flatten inlines the loop here, so that it is compiled for AVX too.
    weightsOfRun (slot, k, input, state, numSamples, R);
}

const bool haveAvx = __builtin_cpu_supports ("avx");
} // namespace

namespace StageFilterDesign
{
void allPassWeights (const PhaserStage& slot, const float* k, double* input, double* state, int numSamples, double R) noexcept
{
    if (haveAvx)
        weightsOfRunAvx (slot, k, input, state, numSamples, R);
    else
        weightsOfRun (slot, k, input, state, numSamples, R);
}

float onePoleGain (double R, float f) noexcept
{
    return static_cast<float> (unroundedOnePoleGain (R, f));
}

double unroundedOnePoleGain (double R, float f) noexcept
{
    const float limited = std::min (frequencyCeiling (R), f);
    return std::tan (pi * static_cast<double> (limited) / R);
}

float smoothingPole (double R) noexcept
{
    // At 48000 the exponent is −6.283 / 480, giving about 0.987; after 480 samples some 0.2 % of a
    // step remains.
    return std::exp (-6.2831855f / (static_cast<float> (R) * 0.010000001f));
}
} // namespace StageFilterDesign
