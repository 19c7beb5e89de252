/*
 * Checks the filter formulas in StageFilterDesign against known cutoffs, the library's tangent and
 * a direct evaluation of the integrator. Tests that need a slot take slot 0 of a channel with the
 * circuit model applied, so their figures hold for that model. Limits are compared exactly, while
 * the rational tangent and the slot cutoffs get tolerances. The run form of allPassWeights is held
 * to the single form, and the single form to the integrator step.
 */
#include "dsp/CircuitModel.h"
#include "dsp/PhaserChannel.h"
#include "dsp/StageFilterDesign.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace
{
// Returns a copy, since the channel is gone when this returns; a caller may change it, as the
// floor test does with the capacitance.
PhaserStage modelSlot()
{
    PhaserChannel channel;
    channel.applyCircuitModel();
    return channel.stages[0];
}
} // namespace

TEST (StageFilterDesign, SlotCutoffFollowsTheSweepLaw)
{
    // The sweep law 81^(1 - c) * 0.0125 - 0.0125 turns c = 0 into k = 1 and c = 1 into k = 0. A
    // larger k gives a lower corner, so the corner rises with c.
    const struct
    {
        float k;
        float hz;
    } cases[] = { { 1.0f, 310.4f }, { 0.1f, 1256.8f }, { 0.025f, 2229.8f }, { 0.0f, 3085.7f } };

    const auto slot = modelSlot();
    for (const auto& c : cases)
        EXPECT_NEAR (StageFilterDesign::stageCutoff (slot, c.k, 19000.0f), c.hz, 0.05f) << "k = " << c.k;
}

TEST (StageFilterDesign, SlotCutoffIsLimitedToOneHertzAndTheCeiling)
{
    auto slot = modelSlot();
    // Without a limit this corner would be about 3085.7 Hz, so the 1000 Hz ceiling decides the
    // result.
    EXPECT_EQ (StageFilterDesign::stageCutoff (slot, 0.0f, 1000.0f), 1000.0f);

    slot.capacitance = 1.0f; // a huge capacitor puts the corner far below 1 Hz
    EXPECT_EQ (StageFilterDesign::stageCutoff (slot, 0.5f, 19000.0f), 1.0f);
}

TEST (StageFilterDesign, FrequencyCeilingPerRate)
{
    const struct
    {
        double rate;
        float ceiling;
    } cases[] = { { 32000.0, 13760.0f }, { 22050.0, 0.43f * 22050.0f }, { 44099.0, 0.43f * 44099.0f }, { 44100.0, 19000.0f }, { 48000.0, 19000.0f }, { 192000.0, 19000.0f } };

    // The limit jumps at 44100 Hz: 0.43 * 44099 is about 18963, while 44100 already gets the flat
    // 19000.
    for (const auto& c : cases)
        EXPECT_EQ (StageFilterDesign::frequencyCeiling (c.rate), c.ceiling) << c.rate;
}

TEST (StageFilterDesign, FixedFiltersSitAtTheCeilingWhenTheyWouldExceedIt)
{
    // At this rate the ceiling is 0.43 * 32000 = 13760 Hz, below both requested cutoffs.
    EXPECT_EQ (StageFilterDesign::onePoleGain (32000.0, 16000.0f), StageFilterDesign::onePoleGain (32000.0, 13760.0f));
    EXPECT_EQ (StageFilterDesign::onePoleGain (32000.0, 17683.883f), StageFilterDesign::onePoleGain (32000.0, 13760.0f));
    EXPECT_FLOAT_EQ (StageFilterDesign::onePoleGain (48000.0, 22.0f), static_cast<float> (std::tan (StageFilterDesign::pi * 22.0 / 48000.0)));
}

TEST (StageFilterDesign, RationalTangentTracksTheLibraryTangentOverTheSweep)
{
    for (double fc = 1.0; fc <= 19000.0; fc *= 1.5)
    {
        const double x = fc * StageFilterDesign::pi / 44100.0;
        // Near 1 Hz the tangent is only about 7e-5, so the absolute 1e-7 sets the tolerance there;
        // higher up the relative part takes over.
        EXPECT_NEAR (StageFilterDesign::rationalTan (x), std::tan (x), 1e-5 * std::tan (x) + 1e-7) << fc;
    }
}

TEST (StageFilterDesign, SmoothingPoleIsATenMillisecondConstant)
{
    const float a = StageFilterDesign::smoothingPole (48000.0);
    EXPECT_FLOAT_EQ (a, std::exp (-6.2831855f / (48000.0f * 0.010000001f)));
    // After 10 ms a step has covered 1 - e^-2pi of the way.
    EXPECT_NEAR (std::pow (a, 480.0f), std::exp (-6.2831855f), 1e-4f);
}

TEST (StageFilterDesign, AllPassWeightsForARunAreTheSingleWeightsBitForBit)
{
    // Sweep values across and beyond the law's range, including ones that hit the 1 Hz floor
    // and the ceiling; odd lengths leave a tail for the one-at-a-time path.
    std::vector<float> k;
    for (float v = -2.0f; v <= 60.0f; v += 0.0137f)
        k.push_back (v);
    k.push_back (1.0e6f);

    for (const double rate : { 32000.0, 44100.0, 96000.0 })
    {
        std::vector<double> input (k.size()), state (k.size());
        StageFilterDesign::allPassWeights (modelSlot(), k.data(), input.data(), state.data(), static_cast<int> (k.size()), rate);
        for (size_t i = 0; i < k.size(); ++i)
        {
            const auto single = StageFilterDesign::allPassWeights (modelSlot(), k[i], rate);
            ASSERT_EQ (input[i], single.input) << "k " << k[i] << ", rate " << rate;
            ASSERT_EQ (state[i], single.state) << "k " << k[i] << ", rate " << rate;
        }
    }
}

TEST (StageFilterDesign, AllPassWeightsAreTheIntegratorsAllPass)
{
    // ap = 2 l - v with l the integrator's step, for the gain the slot has in single precision.
    for (const double rate : { 32000.0, 48000.0, 192000.0 })
        for (const float k : { 0.025f, 0.1f, 0.5f, 1.0f })
        {
            // Expanding 2 l - v gives v (g - 1) / (g + 1) + s * 2 / (g + 1), and the weights are
            // those two factors. With g = 1 they would be 0 and 1, so ap = s.
            const double g = StageFilterDesign::stageGain (modelSlot(), k, rate);
            const auto w = StageFilterDesign::allPassWeights (modelSlot(), k, rate);
            const double v = 0.3, s = -0.7;
            const double l = (v * g + s) / (g + 1.0);
            EXPECT_NEAR (w.input * v + w.state * s, 2.0 * l - v, 1e-6) << "k " << k << ", rate " << rate;
        }
}
