#include "PhaserChannel.h"

#include "CircuitModel.h"
#include "LfoWavetable.h"
#include "Modulation.h"
#include "StageFilterDesign.h"

#include <juce_core/juce_core.h>

#include <algorithm>
#include <cmath>

namespace
{
void setUpFilter (OnePoleTpt& filter, double R, float cutoff) noexcept
{
    filter.sampleRate = R;
    filter.g = StageFilterDesign::onePoleGain (R, cutoff);
}

int wrapIndex (int i) noexcept
{
    while (i >= LfoWavetable::length)
        i -= LfoWavetable::length;
    while (i < 0)
        i += LfoWavetable::length;
    return i;
}
} // namespace

void PhaserChannel::prepareChannel (double R, const DiodeClipperTable& feedbackTable) noexcept
{
    retune (R, feedbackTable);

    for (auto& enable : stageEnable)
        enable.current = 0.0f;

    modulationRateHz = 0.1f;
    lfoIncrement = static_cast<float> (113.30000305175781 / R);
    sweepSmoother.current = 0.0f;
    depthSmoother.current = 0.0f;

    // Nothing plays during a set-up, so the feedback takes its amount at once.
    feedbackGlide.jumpOnNextSettle();
}

void PhaserChannel::retune (double R, const DiodeClipperTable& feedbackTable) noexcept
{
    processingRate = R;
    const float a = StageFilterDesign::smoothingPole (R);

    for (int i = 0; i < numStages; ++i)
    {
        stages[static_cast<size_t> (i)].integrator.sampleRate = R;
        stageEnable[static_cast<size_t> (i)].setPole (a);
    }

    setUpFilter (dcBlocker, R, 33.0f);

    lfoSampleRate = R;
    lfoIncrement = Modulation::incrementFor (modulationRateHz, R);

    sweepSmoother.setPole (a);
    depthSmoother.setPole (a);
    feedbackGlide.setPole (a);

    setUpFilter (inputSaturator.antiAliasFilter, R, StageFilterDesign::frequencyCeiling (R));
    inputSaturator.saturationScale = 7.65;

    setUpFilter (clipInputFilter, R, 17683.883f);

    feedbackShaper = &feedbackTable;

    setUpFilter (clipSmoother, R, 7234.316f);
    setUpFilter (outputHighPass, R, 22.0f);
    setUpFilter (outputLowPass, R, 16000.0f);
}

void PhaserChannel::applyCircuitModel() noexcept
{
    for (auto& slot : stages)
    {
        slot.fixedResistance = static_cast<float> (circuitModel.fixedResistance);
        slot.capacitance = static_cast<float> (circuitModel.capacitance);
        slot.variableResistanceMin = static_cast<float> (circuitModel.variableResistanceMin);
        slot.variableResistanceMax = static_cast<float> (circuitModel.variableResistanceMax);

        // Provisional only: the first processed sample sets the gain from the sweep.
        const auto fc = static_cast<float> (1.0 / (StageFilterDesign::twoPi * static_cast<double> (slot.fixedResistance) * static_cast<double> (slot.capacitance)));
        const float ceiling = StageFilterDesign::frequencyCeiling (slot.integrator.sampleRate);
        const float limited = fc < 1.0f ? 1.0f : std::min (fc, ceiling);
        slot.integrator.g = StageFilterDesign::rationalTan (static_cast<double> (limited) * StageFilterDesign::pi / slot.integrator.sampleRate);
    }

    if (activeStageCount != circuitModel.stageCount)
    {
        for (int i = 0; i < numStages; ++i)
            stageEnable[static_cast<size_t> (i)].target = i < circuitModel.stageCount ? 1.0f : 0.0f;

        activeStageCount = circuitModel.stageCount;
    }
}

float PhaserChannel::advanceModulation() noexcept
{
    const auto& table = LfoWavetable::values;
    const int n = static_cast<int> (lfoPhase);
    const auto i0 = static_cast<size_t> (wrapIndex (n));
    const auto i1 = static_cast<size_t> (wrapIndex (n + 1));
    const float t = lfoPhase - static_cast<float> (n);
    lfoValue = static_cast<float> (static_cast<double> (t) * table[i1] + (1.0 - static_cast<double> (t)) * table[i0]);

    lfoPhase += lfoIncrement;
    if (! (lfoPhase < static_cast<float> (LfoWavetable::length)))
        lfoPhase -= static_cast<float> (LfoWavetable::length);

    sweepSmoother.target = (lfoValue + 1.0f) * 0.5f;
    const float a = sweepSmoother.step();
    const float b = depthSmoother.step();
    const float c = a * b;
    return std::pow (81.0f, 1.0f - c) * 0.0125f - 0.0125f;
}

PhaserChannel::StageRun PhaserChannel::stageRun() const noexcept
{
    // A slot whose enable is exactly 0 and stays there passes its input through unchanged, so
    // the slots above the last live one cannot reach the output.
    int live = numStages;
    while (live > 0)
    {
        const auto& enable = stageEnable[static_cast<size_t> (live - 1)];
        if (enable.current != 0.0f || enable.target != 0.0f)
            break;
        --live;
    }

    bool atRest = true;
    for (int i = 0; i < live; ++i)
        atRest = atRest && stageEnable[static_cast<size_t> (i)].isAtRest();

    return { live, atRest };
}

float PhaserChannel::sweepGain() noexcept
{
    // Every slot carries the same component values, so one gain serves them all.
    return StageFilterDesign::stageGain (stages[0], advanceModulation(), processingRate);
}

bool PhaserChannel::settleFeedback() noexcept
{
    feedbackGlide.setTarget (feedbackAmount);
    return feedbackGlide.settle();
}

// Inlined into the loops that call it: the call itself cost as much as a filter step.
forcedinline float PhaserChannel::processSample (float x, float g, StageRun run, float inputGain, float outputGain, float feedback) noexcept
{
    const float xg = x * inputGain;
    const auto s = static_cast<float> (inputSaturator.saturationScale * std::erf (static_cast<double> (xg) * inputSaturator.drive / inputSaturator.saturationScale));
    const float a = inputSaturator.antiAliasFilter.step (s);
    const float d = a - dcBlocker.step (a);

    const float p = clipInputFilter.step (d);
    const float q = clipSmoother.step (p / (1.0f + std::abs (p)));

    const float u = lastOutput * feedback;
    const float f = feedbackShaper->lookup (u);

    float m = d * 0.63f + q * 0.37f;

    const float gPlusOne = g + 1.0f;
    for (int i = 0; i < run.live; ++i)
    {
        const float v = i == feedbackStage ? m + f : m;
        const float l = stages[static_cast<size_t> (i)].integrator.step (v, g, gPlusOne);
        const float ap = (l - v) + l;
        auto& enable = stageEnable[static_cast<size_t> (i)];
        const float e = run.enablesAtRest ? enable.current : enable.step();
        m = (1.0f - e) * m + e * ap;
    }

    lastOutput = m;

    const float o = (xg + m) * 0.5f;
    const float h = o - outputHighPass.step (o);
    const float y = outputLowPass.step (h);
    return y * outputGain;
}

void PhaserChannel::process (float* samples, int numSamples, WetGains& gains) noexcept
{
    const auto run = stageRun();
    const bool feedbackAtRest = settleFeedback();

    if (gains.settle() && feedbackAtRest)
    {
        const float inputGain = gains.input.value();
        const float outputGain = gains.output.value();
        const float feedback = feedbackGlide.value();
        for (int n = 0; n < numSamples; ++n)
            samples[n] = processSample (samples[n], sweepGain(), run, inputGain, outputGain, feedback);
        return;
    }

    for (int n = 0; n < numSamples; ++n)
    {
        const float g = sweepGain();
        const float inputGain = gains.input.step();
        const float outputGain = gains.output.step();
        samples[n] = processSample (samples[n], g, run, inputGain, outputGain, feedbackGlide.step());
    }
}

void PhaserChannel::process (float* samples, int numSamples, float inputGain, float outputGain) noexcept
{
    auto gains = WetGains::held (inputGain, outputGain);
    process (samples, numSamples, gains);
}

bool PhaserChannel::modulatesLike (const PhaserChannel& other) const noexcept
{
    const auto sameSmoother = [] (const ValueSmoother& a, const ValueSmoother& b)
    { return a.pole == b.pole && a.oneMinusPole == b.oneMinusPole && a.current == b.current && a.target == b.target; };

    return lfoPhase == other.lfoPhase && lfoIncrement == other.lfoIncrement && processingRate == other.processingRate && sameSmoother (sweepSmoother, other.sweepSmoother) && sameSmoother (depthSmoother, other.depthSmoother) && stages[0].fixedResistance == other.stages[0].fixedResistance && stages[0].capacitance == other.stages[0].capacitance && stages[0].variableResistanceMin == other.stages[0].variableResistanceMin && stages[0].variableResistanceMax == other.stages[0].variableResistanceMax;
}

void PhaserChannel::processPair (PhaserChannel& left, PhaserChannel& right, float* leftSamples, float* rightSamples,
                                 int numSamples, WetGains& gains) noexcept
{
    if (! left.modulatesLike (right))
    {
        // Both channels see the same gain glide, so each steps its own copy of it from here.
        auto leftGains = gains;
        left.process (leftSamples, numSamples, leftGains);
        right.process (rightSamples, numSamples, gains);
        return;
    }

    const auto runLeft = left.stageRun();
    const auto runRight = right.stageRun();
    const bool leftFeedbackAtRest = left.settleFeedback();
    const bool rightFeedbackAtRest = right.settleFeedback();

    if (gains.settle() && leftFeedbackAtRest && rightFeedbackAtRest)
    {
        const float inputGain = gains.input.value();
        const float outputGain = gains.output.value();
        const float leftFeedback = left.feedbackGlide.value();
        const float rightFeedback = right.feedbackGlide.value();
        for (int n = 0; n < numSamples; ++n)
        {
            const float g = left.sweepGain();
            leftSamples[n] = left.processSample (leftSamples[n], g, runLeft, inputGain, outputGain, leftFeedback);
            rightSamples[n] = right.processSample (rightSamples[n], g, runRight, inputGain, outputGain, rightFeedback);
        }
    }
    else
    {
        for (int n = 0; n < numSamples; ++n)
        {
            const float g = left.sweepGain();
            const float inputGain = gains.input.step();
            const float outputGain = gains.output.step();
            leftSamples[n] = left.processSample (leftSamples[n], g, runLeft, inputGain, outputGain, left.feedbackGlide.step());
            rightSamples[n] = right.processSample (rightSamples[n], g, runRight, inputGain, outputGain, right.feedbackGlide.step());
        }
    }

    right.lfoPhase = left.lfoPhase;
    right.lfoValue = left.lfoValue;
    right.sweepSmoother = left.sweepSmoother;
    right.depthSmoother = left.depthSmoother;
}

template <typename Visit>
void PhaserChannel::visitStates (Visit&& visit) noexcept
{
    visit (lastOutput);
    for (auto* filter : { &dcBlocker, &clipSmoother, &outputHighPass, &outputLowPass, &inputSaturator.antiAliasFilter, &clipInputFilter })
        visit (filter->state);
    for (auto& slot : stages)
        visit (slot.integrator.state);
}

bool PhaserChannel::recoverFromNonFiniteState() noexcept
{
    bool finite = true;
    visitStates ([&finite] (float& state)
                 { finite = finite && std::isfinite (state); });
    if (finite)
        return false;

    visitStates ([] (float& state)
                 { state = 0.0f; });
    return true;
}
