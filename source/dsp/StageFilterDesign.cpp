/*
 * Computes filter gains and the smoothing pole for a given processing rate. stageGains overwrites
 * a buffer of sweep values with integrator gains, in groups of four and then singly, through an
 * AVX or a baseline build of the same loop. The vector loop has to mirror stageCutoff and
 * rationalTan in the header, so a change to either must be made in both places.
 */
#include "StageFilterDesign.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace
{
using Floats = float __attribute__ ((vector_size (16)));
using Doubles = double __attribute__ ((vector_size (32)));

// stageCutoff and rationalTan written out for four lanes, operation for operation.
inline void stageGainsInPlace (const PhaserStage& slot, float* kThenGain, int numSamples, double R) noexcept
{
    const float ceiling = StageFilterDesign::frequencyCeiling (R);
    constexpr int width = 4;
    int i = 0;
    // Ten samples take two vector passes, and the last two go through stageGain.
    for (; i + width <= numSamples; i += width)
    {
        Floats k;
        // memcpy lets the buffer have any alignment.
        std::memcpy (&k, kThenGain + i, sizeof (k));
        const Floats r = slot.variableResistanceMin + (slot.variableResistanceMax - slot.variableResistanceMin) * k;
        const Floats p = slot.fixedResistance * r / (slot.fixedResistance + r);
        const Doubles product = __builtin_convertvector(p, Doubles) * StageFilterDesign::twoPi * static_cast<double> (slot.capacitance);
        Floats fc = __builtin_convertvector(1.0 / product, Floats);
        // Chosen lane by lane. A parallel resistance of 0 makes the cut-off infinite, and the
        // ceiling then catches it.
        fc = fc < 1.0f ? 1.0f : (ceiling < fc ? ceiling : fc);

        const Doubles x = __builtin_convertvector(fc, Doubles) * StageFilterDesign::pi / R;
        const Doubles x2 = x * x;
        // For small x the ratio is close to 1, so the gain is close to x itself.
        const Doubles numerator = ((x2 - 378.0) * x2 + 17325.0) * x2 - 135135.0;
        const Doubles denominator = ((28.0 * x2 - 3150.0) * x2 + 62370.0) * x2 - 135135.0;
        const Floats g = __builtin_convertvector(x * numerator / denominator, Floats);
        std::memcpy (kThenGain + i, &g, sizeof (g));
    }

    for (; i < numSamples; ++i)
        kThenGain[i] = StageFilterDesign::stageGain (slot, kThenGain[i], R);
}

// Three-operand AVX encoding of the same operations where the processor has it.
__attribute__ ((target ("avx"), flatten)) void stageGainsAvx (const PhaserStage& slot, float* kThenGain, int numSamples, double R) noexcept
{
    stageGainsInPlace (slot, kThenGain, numSamples, R);
}

const bool haveAvx = __builtin_cpu_supports ("avx");
} // namespace

namespace StageFilterDesign
{
void stageGains (const PhaserStage& slot, float* kThenGain, int numSamples, double R) noexcept
{
    if (haveAvx)
        stageGainsAvx (slot, kThenGain, numSamples, R);
    else
        stageGainsInPlace (slot, kThenGain, numSamples, R);
}

float onePoleGain (double R, float f) noexcept
{
    // The limit keeps the angle below a quarter turn. At 48000 Hz an f of 30000 would give a
    // negative tangent; limited to 19000 it gives about 2.95.
    const float limited = std::min (frequencyCeiling (R), f);
    return static_cast<float> (std::tan (pi * static_cast<double> (limited) / R));
}

float smoothingPole (double R) noexcept
{
    // At 48000 Hz this is exp (-6.283 / 480), about 0.987. Over 10 ms the remaining distance
    // shrinks to about 0.2 percent.
    return std::exp (-6.2831855f / (static_cast<float> (R) * 0.010000001f));
}
} // namespace StageFilterDesign
