#pragma once

// Two unoptimised renderings of the channel's per-sample steps, all sixteen slots, each with
// its own gain computation. They share everything up to the stage chain, which is done in
// single precision and in the channel's own order. From the chain on (the slot gains, the
// stages, the feedback lookup, the sum and the output filters) the literal form keeps single
// precision and the exact form works in double: the exact form is the circuit the engine must
// come close to, and the literal form shows how close single-precision rounding itself gets.

#include "dsp/DiodeClipperTable.h"
#include "dsp/LfoWavetable.h"
#include "dsp/PhaserChannel.h"
#include "dsp/StageFilterDesign.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace reference
{
/** The oscillator and smoothers one sample on: the sweep position c. */
inline float sweepPosition (PhaserChannel& ch)
{
    constexpr int L = LfoWavetable::length;
    const int n = static_cast<int> (ch.lfoPhase);
    // The cast truncates towards zero, so a phase of -3.5 gives n = -3 and t = -0.5. The loops
    // bring both indices into the table, and the weights become -0.5 and 1.5.
    int i0 = n, i1 = n + 1;
    while (i0 >= L)
        i0 -= L;
    while (i0 < 0)
        i0 += L;
    while (i1 >= L)
        i1 -= L;
    while (i1 < 0)
        i1 += L;
    const float t = ch.lfoPhase - static_cast<float> (n);
    // The 1.0 makes the second product a double while the first stays a float. Bit-for-bit
    // comparisons depend on this mix, so the types must stay as they are.
    ch.lfoValue = static_cast<float> (t * LfoWavetable::values[static_cast<size_t> (i1)] + (1.0 - t) * LfoWavetable::values[static_cast<size_t> (i0)]);
    ch.lfoPhase = ch.lfoPhase + ch.lfoIncrement;
    // At most one table length is taken off per sample. A phase still past the end is handled by
    // the index loops on the next call.
    if (! (ch.lfoPhase < static_cast<float> (L)))
        ch.lfoPhase -= static_cast<float> (L);

    ch.sweepSmoother.target = (ch.lfoValue + 1.0f) * 0.5f;
    const float a = ch.sweepSmoother.step();
    const float b = ch.depthSmoother.step();
    return a * b;
}

inline float advanceModulation (PhaserChannel& ch)
{
    // The position bends exponentially: c = 0 gives 81 * 0.0125 - 0.0125 = 1, c = 0.5 gives 0.1
    // and c = 1 gives 0.
    return std::pow (81.0f, 1.0f - sweepPosition (ch)) * 0.0125f - 0.0125f;
}

/** The memory of the stage chain and the output filters, in the precision T of a rendering. */
template <typename T>
struct Chain
{
    std::array<T, PhaserChannel::numStages> stages{};
    T lastOutput = 0, outputHighPass = 0, outputLowPass = 0;
};

using LiteralChain = Chain<float>;
using ExactChain = Chain<double>;

template <typename T>
T onePoleStep (T x, T g, T& state)
{
    const T y = (x * g + state) / (g + T (1));
    state = (y + y) - state;
    return y;
}

inline float stageGainOf (const PhaserStage& slot, float k, double R, float)
{
    return StageFilterDesign::stageGain (slot, k, R);
}

inline double stageGainOf (const PhaserStage& slot, float k, double R, double)
{
    const double rMin = slot.variableResistanceMin, rMax = slot.variableResistanceMax, fixed = slot.fixedResistance;
    const double r = rMin + (rMax - rMin) * k;
    const double p = fixed * r / (fixed + r);
    const double fc = std::clamp (1.0 / (p * StageFilterDesign::twoPi * static_cast<double> (slot.capacitance)), 1.0, static_cast<double> (StageFilterDesign::frequencyCeiling (R)));
    const double x = fc * StageFilterDesign::pi / R;
    const double x2 = x * x;
    return x * (((x2 - 378.0) * x2 + 17325.0) * x2 - 135135.0) / (((28.0 * x2 - 3150.0) * x2 + 62370.0) * x2 - 135135.0);
}

inline float outputGainOf (double R, float cutoff, float)
{
    return StageFilterDesign::onePoleGain (R, cutoff);
}

inline double outputGainOf (double R, float cutoff, double)
{
    return StageFilterDesign::unroundedOnePoleGain (R, cutoff);
}

inline float feedbackOf (const DiodeClipperTable& table, float u)
{
    return table.lookup (u);
}

/** The table's interpolation with nothing rounded to float but the table itself. */
inline double feedbackOf (const DiodeClipperTable& table, double u)
{
    const double low = table.inputMin, high = table.inputMax;
    u = std::isnan (u) ? low : std::clamp (u, low, high);
    const double p = (u - low) * ((table.size - 1) / (high - low));
    const int i0 = static_cast<int> (p);
    const double t = p - i0;
    const double lower = i0 < table.size ? table.values[static_cast<size_t> (i0)] : 0.0;
    const double upper = i0 + 1 < table.size ? table.values[static_cast<size_t> (i0 + 1)] : 0.0;
    return (1.0 - t) * lower + t * upper;
}

template <typename T>
void process (PhaserChannel& ch, Chain<T>& chain, float* samples, int numSamples, float inputGain, float outputGain)
{
    const double R = ch.lfoSampleRate;
    const T highPassGain = outputGainOf (R, 22.0f, T{});
    const T lowPassGain = outputGainOf (R, 16000.0f, T{});

    for (int n = 0; n < numSamples; ++n)
    {
        const float x = samples[n];
        const float xg = x * inputGain;
        const float s = static_cast<float> (ch.inputSaturator.saturationScale * std::erf (xg * ch.inputSaturator.drive / ch.inputSaturator.saturationScale));
        const float a = ch.inputSaturator.antiAliasFilter.step (s);
        const float d = a - ch.dcBlocker.step (a);
        const float k = advanceModulation (ch);
        const float p = ch.clipInputFilter.step (d);
        const float q = ch.clipSmoother.step (p / (1.0f + std::abs (p)));

        const T u = chain.lastOutput * T (ch.feedbackAmount);
        const T f = feedbackOf (*ch.feedbackShaper, u);
        T m = T (d * 0.63f + q * 0.37f);

        for (int i = 0; i < PhaserChannel::numStages; ++i)
        {
            const T g = stageGainOf (ch.stages[static_cast<size_t> (i)], k, R, T{});
            const T v = i == ch.feedbackStage ? m + f : m;
            const T l = onePoleStep (v, g, chain.stages[static_cast<size_t> (i)]);
            const T ap = (l - v) + l;
            const T e = ch.stageEnable[static_cast<size_t> (i)].step();
            m = (T (1) - e) * m + e * ap;
        }

        chain.lastOutput = m;
        const T o = (T (xg) + m) * T (0.5);
        const T h = o - onePoleStep (o, highPassGain, chain.outputHighPass);
        const T y = onePoleStep (h, lowPassGain, chain.outputLowPass);
        samples[n] = static_cast<float> (y * T (outputGain));
    }
}
} // namespace reference
