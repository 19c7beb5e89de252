#pragma once

#include "PhaserStage.h"

#include <algorithm>

/** Coefficient design shared by every filter of the phaser channel. */
namespace StageFilterDesign
{
constexpr double pi = 3.141592653589793;
constexpr double twoPi = 6.283185307179586;

/** Highest cut-off any filter may take at processing rate R. */
inline float frequencyCeiling (double R) noexcept
{
    return R < 44100.0 ? 0.43f * static_cast<float> (R) : 19000.0f;
}

/** Pre-warped gain of a fixed one-pole filter at nominal cut-off f, limited to the ceiling. */
float onePoleGain (double R, float f) noexcept;

/** The same gain before it is rounded to float, for the filters that run in double. */
double unroundedOnePoleGain (double R, float f) noexcept;

/** Pole of the 10 ms value smoothers at rate R. */
float smoothingPole (double R) noexcept;

// The per-sample functions are defined here so that they inline into the channel's loop.

/** Cut-off of a slot for sweep law k, limited to [1 Hz, ceiling]. */
inline float stageCutoff (const PhaserStage& slot, float k, float ceiling) noexcept
{
    const float r = slot.variableResistanceMin + (slot.variableResistanceMax - slot.variableResistanceMin) * k;
    const float p = slot.fixedResistance * r / (slot.fixedResistance + r);
    const float fc = static_cast<float> (1.0 / (static_cast<double> (p) * twoPi * static_cast<double> (slot.capacitance)));

    if (fc < 1.0f)
        return 1.0f;

    return std::min (fc, ceiling);
}

/** Rational stand-in for tan (x), accurate over the slot's cut-off range. */
inline float rationalTan (double x) noexcept
{
    const double x2 = x * x;
    const double numerator = ((x2 - 378.0) * x2 + 17325.0) * x2 - 135135.0;
    const double denominator = ((28.0 * x2 - 3150.0) * x2 + 62370.0) * x2 - 135135.0;
    return static_cast<float> (x * numerator / denominator);
}

/** A slot's all-pass in its shorter form, ap = input · v + state · s, for the integrator gain g
    (input = (g − 1)/(g + 1), state = 2/(g + 1)). It needs no division per sample, and the
    weights depend on the sweep alone, so they are ready before the signal arrives. */
struct AllPassWeights
{
    double input;
    double state;
};

/** The slot's all-pass weights for sweep law k at rate R, from the cut-off and gain of
    stageGain worked out in double throughout, nothing rounded to float. Two divisions instead
    of four: x = fc · π / R is (fixed + r) / (2 · C · R · fixed · r), limited as fc is, and with
    tan (x) ≈ x · N / D the weights are (x · N − D) / (x · N + D) and 2 · D / (x · N + D). */
inline AllPassWeights allPassWeights (const PhaserStage& slot, float k, double R) noexcept
{
    const double rMin = slot.variableResistanceMin, rMax = slot.variableResistanceMax, fixed = slot.fixedResistance;
    const double r = rMin + (rMax - rMin) * static_cast<double> (k);
    const double lowest = pi / R, highest = static_cast<double> (frequencyCeiling (R)) * pi / R;
    double x = (fixed + r) / (2.0 * static_cast<double> (slot.capacitance) * R * fixed * r);
    x = x < lowest ? lowest : std::min (x, highest);

    const double x2 = x * x;
    const double numerator = x * (((x2 - 378.0) * x2 + 17325.0) * x2 - 135135.0);
    const double denominator = ((28.0 * x2 - 3150.0) * x2 + 62370.0) * x2 - 135135.0;
    const double reciprocal = 1.0 / (numerator + denominator);
    return { (numerator - denominator) * reciprocal, 2.0 * denominator * reciprocal };
}

/** allPassWeights for a run of sweep law values; the same arithmetic, four samples at a time. */
void allPassWeights (const PhaserStage& slot, const float* k, double* input, double* state, int numSamples, double R) noexcept;

/** The slot's integrator gain for sweep law k at rate R. */
inline float stageGain (const PhaserStage& slot, float k, double R) noexcept
{
    const float fc = stageCutoff (slot, k, frequencyCeiling (R));
    return rationalTan (static_cast<double> (fc) * pi / R);
}
} // namespace StageFilterDesign
