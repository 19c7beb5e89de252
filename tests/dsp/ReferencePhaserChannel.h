/*
 * Computes the channel's output sample by sample from the fields of a PhaserChannel. process()
 * saturates and filters the input, asks advanceModulation() for the sweep value, runs the slots
 * with feedback, then mixes and filters the result. The state lives in the channel passed in, so
 * successive calls continue where the last one ended, and a comparison needs a channel that
 * nothing else advances.
 */
#pragma once

// A literal, unoptimised rendering of the channel's per-sample steps: all sixteen slots,
// each with its own gain computation. The production channel may take exact shortcuts and
// must stay within a tiny distance of this.

#include "dsp/LfoWavetable.h"
#include "dsp/PhaserChannel.h"
#include "dsp/StageFilterDesign.h"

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

inline void process (PhaserChannel& ch, float* samples, int numSamples, float inputGain, float outputGain)
{
    const double R = ch.lfoSampleRate;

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
        // The feedback uses the slots' output from the previous sample, since this sample's output
        // does not exist yet.
        const float u = ch.lastOutput * ch.feedbackAmount;
        const float f = ch.feedbackShaper->lookup (u);
        float m = d * 0.63f + q * 0.37f;

        for (int i = 0; i < PhaserChannel::numStages; ++i)
        {
            auto& slot = ch.stages[static_cast<size_t> (i)];
            slot.integrator.g = StageFilterDesign::stageGain (slot, k, R);
            const float v = i == ch.feedbackStage ? m + f : m;
            const float l = slot.integrator.step (v);
            // Twice the filter output minus its input turns the low-pass into an all-pass.
            const float ap = (l - v) + l;
            const float e = ch.stageEnable[static_cast<size_t> (i)].step();
            // At e = 0 the slot passes its input on unchanged, yet its filter has still run, so it
            // fades in with current state.
            m = (1.0f - e) * m + e * ap;
        }

        ch.lastOutput = m;
        const float o = (xg + m) * 0.5f;
        const float h = o - ch.outputHighPass.step (o);
        const float y = ch.outputLowPass.step (h);
        samples[n] = y * outputGain;
    }
}
} // namespace reference
