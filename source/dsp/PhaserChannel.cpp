/*
 * Runs one channel, or two in lockstep, through a chain of up to sixteen swept all-pass slots with
 * saturation before it and feedback around it. Set-up comes first: prepareChannel calls retune,
 * and applyCircuitModel relies on the rate that retune stored in each slot. Every process call
 * ends in processLanes, which settles fades and gains once per block, then cuts the block into
 * short runs. For each run it works out sweep weights, input gain, saturation and feedback amount
 * as interleaved rows, and hands them to PhaserLanes::run, which writes the result over the input.
 * Filter memories, oscillator and smoothers carry over between blocks.
 */
#include "PhaserChannel.h"

#include "CircuitModel.h"
#include "InputSaturation.h"
#include "Modulation.h"
#include "StageFilterDesign.h"
#include "SweepLaw.h"
#include "SweepPositions.h"

#include <algorithm>
#include <cmath>

namespace
{
void setUpFilter (OnePoleTpt& filter, double R, float cutoff) noexcept
{
    filter.sampleRate = R;
    filter.g = StageFilterDesign::onePoleGain (R, cutoff);
}

// Solves the one-pole step in advance, so the division happens here and not per sample. The two
// weights sum to 1: g = 0.25 gives 0.2 and 0.8. The state is left alone, which lets retune call
// this while sound is running.
void setUpFilter (PhaserChannel::ExactOnePole& filter, double R, float cutoff) noexcept
{
    const double g = StageFilterDesign::unroundedOnePoleGain (R, cutoff);
    filter.inputWeight = g / (1.0 + g);
    filter.stateWeight = 1.0 / (1.0 + g);
}

} // namespace

// The order matters: retune derives the increment from the previous modulation rate, so the
// starting rate and increment are written after it. The enables and smoothers restart from 0 but
// keep their targets, so they fade in. The oscillator phase and filter memories are not touched.
void PhaserChannel::prepareChannel (double R, const DiodeClipperTable& feedbackTable) noexcept
{
    // Once per process; prepareToPlay gets here before any audio does.
    SweepLaw::prepare();

    retune (R, feedbackTable);

    for (auto& enable : stageEnable)
        enable.current = 0.0f;

    modulationRateHz = 0.1f;
    // This is 0.1 Hz times the 1133 positions of the wavetable, per sample: about 0.00257
    // positions at 44100 Hz.
    lfoIncrement = static_cast<float> (113.30000305175781 / R);
    sweepSmoother.current = 0.0f;
    depthSmoother.current = 0.0f;

    // Nothing plays during a set-up, so the feedback takes its amount at once.
    feedbackGlide.jumpOnNextSettle();
}

// Only rates, poles, gains and weights change here. The sweep keeps its speed in Hz because the
// increment is recomputed from modulationRateHz.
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
    setUpFilter (chain.outputHighPass, R, 22.0f);
    setUpFilter (chain.outputLowPass, R, 16000.0f);
}

// Gives every slot the same component values. sweepWeights and modulatesLike depend on that, as
// they read slot 0 alone.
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
        // Keeps the corner frequency between 1 Hz and the ceiling for this rate before it goes
        // into the tangent.
        const float limited = fc < 1.0f ? 1.0f : std::min (fc, ceiling);
        slot.integrator.g = StageFilterDesign::rationalTan (static_cast<double> (limited) * StageFilterDesign::pi / slot.integrator.sampleRate);
    }

    // The count starts at -1, so the first call with a real model sets the targets. Only targets
    // move, so slots fade in or out: a count of 4 sends slots 0 to 3 towards 1 and slots 4 to 15
    // towards 0.
    if (activeStageCount != circuitModel.stageCount)
    {
        for (int i = 0; i < numStages; ++i)
            stageEnable[static_cast<size_t> (i)].target = i < circuitModel.stageCount ? 1.0f : 0.0f;

        activeStageCount = circuitModel.stageCount;
    }
}

float PhaserChannel::advanceModulation() noexcept
{
    float k;
    sweepLaws (&k, 1);
    return k;
}

void PhaserChannel::sweepLaws (float* k, int numSamples) noexcept
{
    // k first receives the sweep positions, which the next call turns into the law in the same
    // buffer.
    SweepPositions{ lfoPhase, lfoIncrement, lfoValue, sweepSmoother, depthSmoother }.run (k, numSamples);
    SweepLaw::fill (k, numSamples);
}

PhaserLanes::StageRun PhaserChannel::stageRun() const noexcept
{
    // A slot whose enable is exactly 0 and stays there passes its input through unchanged, so
    // the slots above the last live one cannot reach the output.
    int live = numStages;
    // Only the idle tail is cut. With slots 0 to 3 at 1 and slot 5 still fading out, live is 6,
    // and the idle slot 4 stays in the run.
    while (live > 0)
    {
        const auto& enable = stageEnable[static_cast<size_t> (live - 1)];
        if (enable.current != 0.0f || enable.target != 0.0f)
            break;
        --live;
    }

    // True only if each live enable has stopped moving and equals slot 0's. With no live slot it
    // stays true.
    bool settledAlike = true;
    for (int i = 0; i < live; ++i)
    {
        const auto& enable = stageEnable[static_cast<size_t> (i)];
        settledAlike = settledAlike && enable.isAtRest() && enable.current == stageEnable[0].current;
    }

    return { live, settledAlike };
}

void PhaserChannel::sweepWeights (float* k, double* inputWeights, double* stateWeights, int numSamples) noexcept
{
    // Only the oscillator and its smoothers recur from sample to sample; the weights follow from
    // their results all at once. Every slot carries the same component values, so one set of
    // weights serves them all.
    sweepLaws (k, numSamples);
    StageFilterDesign::allPassWeights (stages[0], k, inputWeights, stateWeights, numSamples, processingRate);
}

// Run once per block, before any step of the glide. A true result means value() holds for the
// whole block and no stepping is needed.
bool PhaserChannel::settleFeedback() noexcept
{
    feedbackGlide.setTarget (feedbackAmount);
    return feedbackGlide.settle();
}

template <std::size_t numLanes>
void PhaserChannel::processLanes (PhaserChannel* const (&lanes)[numLanes], float* const (&samples)[numLanes], int numSamples, WetGains& gains, bool sharedSweep) noexcept
{
    PhaserLanes::StageRun run{ 0, true };
    bool feedbackAtRest = true;
    for (auto* lane : lanes)
    {
        const auto laneRun = lane->stageRun();
        run.live = std::max (run.live, laneRun.live);
        run.enablesSettledAlike = run.enablesSettledAlike && laneRun.enablesSettledAlike;
        // The call stands first so that it runs for every lane; with the operands swapped, one
        // moving lane would keep later lanes from getting their new target.
        feedbackAtRest = lane->settleFeedback() && feedbackAtRest;
    }
    const bool gainsAtRest = gains.settle();

    PhaserLanes::PerSample<numLanes> perSample;
    // These names are references to the rows inside perSample, so feedbackAmount here is a row and
    // not the channel's member. Sample i of lane c sits at i * numLanes + c.
    auto& [gained, saturated, inputWeight, stateWeight, feedbackAmount, outputGain] = perSample;
    const auto& saturator = lanes[0]->inputSaturator;

    const auto fillLane = [] (float* row, std::size_t c, int count, auto next)
    {
        for (int i = 0; i < count; ++i)
            row[static_cast<std::size_t> (i) * numLanes + c] = next();
    };

    // Settled values are written once for the whole block, sample by sample across the lanes.
    const auto fillSettled = [count = std::min (PhaserLanes::maxRun, numSamples)] (float* __restrict row, auto valueOf)
    {
        float values[numLanes];
        for (std::size_t c = 0; c < numLanes; ++c)
            values[c] = valueOf (c);
        for (int i = 0; i < count; ++i)
            for (std::size_t c = 0; c < numLanes; ++c)
                row[static_cast<std::size_t> (i) * numLanes + c] = values[c];
    };
    if (gainsAtRest)
        fillSettled (outputGain, [&] (std::size_t)
                     { return gains.output.value(); });
    if (feedbackAtRest)
        fillSettled (feedbackAmount, [&] (std::size_t c)
                     { return lanes[c]->feedbackGlide.value(); });

    // The first run is the longest, so rows filled once for settled values also cover later runs.
    // If maxRun were 64, a block of 150 would go as 64, 64 and 22.
    for (int start = 0; start < numSamples; start += PhaserLanes::maxRun)
    {
        const int n = std::min (PhaserLanes::maxRun, numSamples - start);

        float sweep[PhaserLanes::maxRun];
        double laneInputWeights[numLanes][PhaserLanes::maxRun], laneStateWeights[numLanes][PhaserLanes::maxRun];
        // With a shared sweep only the first lane's oscillator and smoothers advance; the others
        // catch up after the loop. The sweep buffer is scratch and may be overwritten by the next
        // lane.
        for (std::size_t c = 0; c < (sharedSweep ? 1 : numLanes); ++c)
            lanes[c]->sweepWeights (sweep, laneInputWeights[c], laneStateWeights[c], n);

        float inputGains[PhaserLanes::maxRun];
        if (gainsAtRest)
            std::fill (inputGains, inputGains + n, gains.input.value());
        else
            for (int i = 0; i < n; ++i)
            {
                // The gains belong to all lanes together, so they step once per sample and the
                // result is copied across. A step per lane would make the glide run too fast.
                inputGains[i] = gains.input.step();
                outputGain[static_cast<std::size_t> (i) * numLanes] = gains.output.step();
                for (std::size_t c = 1; c < numLanes; ++c)
                    outputGain[static_cast<std::size_t> (i) * numLanes + c] = outputGain[static_cast<std::size_t> (i) * numLanes];
            }

        // Sample by sample across the lanes, so that the rows fill with whole-register stores.
        const float* __restrict in[numLanes];
        const double* __restrict laneInputWeight[numLanes];
        const double* __restrict laneStateWeight[numLanes];
        for (std::size_t c = 0; c < numLanes; ++c)
        {
            in[c] = samples[c] + start;
            laneInputWeight[c] = laneInputWeights[sharedSweep ? 0 : c];
            laneStateWeight[c] = laneStateWeights[sharedSweep ? 0 : c];
        }
        float* __restrict gainedRow = gained;
        double* __restrict inputWeightRow = inputWeight;
        double* __restrict stateWeightRow = stateWeight;
        for (int i = 0; i < n; ++i)
            for (std::size_t c = 0; c < numLanes; ++c)
            {
                // With two lanes, sample 3 of the second lane lands at 3 * 2 + 1 = 7.
                const auto at = static_cast<std::size_t> (i) * numLanes + c;
                gainedRow[at] = in[c][i] * inputGains[i];
                inputWeightRow[at] = laneInputWeight[c][i];
                stateWeightRow[at] = laneStateWeight[c][i];
            }

        // Each channel has its own feedback glide, so each lane steps its own, including one that
        // is already at rest.
        if (! feedbackAtRest)
            for (std::size_t c = 0; c < numLanes; ++c)
                fillLane (feedbackAmount, c, n, [&]
                          { return lanes[c]->feedbackGlide.step(); });

        // Saturation has no memory, so the interleaved row goes through as one long run. This
        // needs equal scale and drive in all lanes. With scale 7.65 and drive 1, an input of 7.65
        // becomes 7.65 · erf (1), about 6.45.
        InputSaturation::saturate (gained, saturated, n * static_cast<int> (numLanes), saturator.saturationScale, saturator.drive);

        float* const* from = samples;
        float* outputs[numLanes];
        // The outputs are the input buffers themselves; the run's input was already copied into
        // the gained row.
        for (std::size_t c = 0; c < numLanes; ++c)
            outputs[c] = from[c] + start;
        PhaserLanes::run<numLanes> (lanes, perSample, outputs, n, run, lanes[0]->fusedMultiplyAdds);
    }

    // Brings the lanes that skipped the sweep to the same position. Without this, modulatesLike
    // would fail on the next block and the two sweeps would drift apart.
    if (numLanes > 1 && sharedSweep)
    {
        auto& left = *lanes[0];
        for (auto* lane : lanes)
        {
            lane->lfoPhase = left.lfoPhase;
            lane->lfoValue = left.lfoValue;
            lane->sweepSmoother = left.sweepSmoother;
            lane->depthSmoother = left.depthSmoother;
        }
    }
}

void PhaserChannel::process (float* samples, int numSamples, WetGains& gains) noexcept
{
    PhaserChannel* const lanes[1] = { this };
    float* const buffers[1] = { samples };
    processLanes<1> (lanes, buffers, numSamples, gains, false);
}

void PhaserChannel::process (float* samples, int numSamples, float inputGain, float outputGain) noexcept
{
    auto gains = WetGains::held (inputGain, outputGain);
    process (samples, numSamples, gains);
}

// Compares exactly, since one sweep may stand in for the other only if every later value would
// match too. Smoother targets count as well as current values.
bool PhaserChannel::modulatesLike (const PhaserChannel& other) const noexcept
{
    const auto sameSmoother = [] (const ValueSmoother& a, const ValueSmoother& b)
    { return a.pole == b.pole && a.oneMinusPole == b.oneMinusPole && a.current == b.current && a.target == b.target; };

    return lfoPhase == other.lfoPhase && lfoIncrement == other.lfoIncrement && processingRate == other.processingRate && sameSmoother (sweepSmoother, other.sweepSmoother) && sameSmoother (depthSmoother, other.depthSmoother) && stages[0].fixedResistance == other.stages[0].fixedResistance && stages[0].capacitance == other.stages[0].capacitance && stages[0].variableResistanceMin == other.stages[0].variableResistanceMin && stages[0].variableResistanceMax == other.stages[0].variableResistanceMax;
}

// Covers settings that processLanes takes from the first lane for all. Feedback amounts may
// differ, as they have a value per lane.
bool PhaserChannel::sharesLanesWith (const PhaserChannel& other) const noexcept
{
    return feedbackStage == other.feedbackStage && inputSaturator.saturationScale == other.inputSaturator.saturationScale && inputSaturator.drive == other.inputSaturator.drive && fusedMultiplyAdds == other.fusedMultiplyAdds;
}

void PhaserChannel::processPair (PhaserChannel& left, PhaserChannel& right, float* leftSamples, float* rightSamples,
                                 int numSamples, WetGains& gains) noexcept
{
    if (! left.sharesLanesWith (right))
    {
        // Both channels see the same gain glide, so each steps its own copy of it from here.
        auto leftGains = gains;
        left.process (leftSamples, numSamples, leftGains);
        // Steps the caller's own gains, so they have advanced by one block, not two, on return.
        right.process (rightSamples, numSamples, gains);
        return;
    }

    PhaserChannel* const lanes[2] = { &left, &right };
    float* const buffers[2] = { leftSamples, rightSamples };
    processLanes<2> (lanes, buffers, numSamples, gains, left.modulatesLike (right));
}

// The visitor must accept both float and double references, since the chain keeps its memories in
// double and the other filters in float.
template <typename Visit>
void PhaserChannel::visitStates (Visit&& visit) noexcept
{
    visit (chain.lastOutput);
    visit (chain.outputHighPass.state);
    visit (chain.outputLowPass.state);
    for (auto& state : chain.stageStates)
        visit (state);
    for (auto* filter : { &dcBlocker, &clipSmoother, &inputSaturator.antiAliasFilter, &clipInputFilter })
        visit (filter->state);
}

// One bad value clears all the memories, because a recursive filter feeds it back on every step
// and the feedback path spreads it. The sweep, enables and glides keep their positions.
bool PhaserChannel::recoverFromNonFiniteState() noexcept
{
    bool finite = true;
    visitStates ([&finite] (auto& state)
                 { finite = finite && std::isfinite (state); });
    if (finite)
        return false;

    visitStates ([] (auto& state)
                 { state = 0; });
    return true;
}
