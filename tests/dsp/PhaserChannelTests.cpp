/*
 * Measures a phaser channel against reference models and checks its behaviour on silence,
 * non-finite input and paired processing. A helper prepares channels with a running sweep, and
 * seeded noise makes each run repeatable. Processing overwrites its buffer, so tests that compare
 * results first copy the input. The largest test runs the engine, a literal model and an exact
 * model over the same signal, then hands the distances of the first two from the third to a shared
 * contract. Channels keep state between blocks, so samples must be fed in order.
 */
#include "ReferencePhaserChannel.h"
#include "SoundContract.h"

#include "dsp/DiodeClipperTable.h"
#include "dsp/Modulation.h"
#include "dsp/PhaserChannel.h"

#include <gtest/gtest.h>

#include <juce_core/juce_core.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

using testing_support::RoundingContract;
using testing_support::soundDistance;

namespace
{
/** A channel set up the way the processor does it, with a running sweep. */
struct PreparedChannel
{
    explicit PreparedChannel (double rate, float speed = 0.5f, float feedback = 0.5096f)
    {
        // The table is prepared for the same rate first, since the channel is then prepared with
        // it.
        table.prepare (rate);
        channel.prepareChannel (rate, table);
        channel.applyCircuitModel();
        channel.feedbackStage = 1;
        channel.feedbackAmount = feedback;
        // Depth falls as speed rises: speed 0 gives 0.75, 0.5 gives 0.625 and 1 gives 0.5.
        channel.depthSmoother.target = 0.75f - 0.25f * speed;
        channel.modulationRateHz = Modulation::freeRate (speed);
        channel.lfoIncrement = Modulation::incrementFor (channel.modulationRateHz, rate);
    }

    DiodeClipperTable table;
    PhaserChannel channel;
};

std::vector<float> noise (int length, juce::int64 seed, float amplitude)
{
    juce::Random random (seed);
    std::vector<float> v (static_cast<size_t> (length));
    for (auto& x : v)
        x = (random.nextFloat() * 2.0f - 1.0f) * amplitude;
    return v;
}
} // namespace

TEST (PhaserChannel, CircuitModelSwitchesOnFourSlots)
{
    PreparedChannel p (48000.0);
    for (int i = 0; i < PhaserChannel::numStages; ++i)
        EXPECT_EQ (p.channel.stageEnable[static_cast<size_t> (i)].target, i < 4 ? 1.0f : 0.0f) << i;
    EXPECT_EQ (p.channel.activeStageCount, 4);
}

TEST (PhaserChannel, RoundsNoWorseThanTheLiteralModelAgainstTheExactCircuit)
{
    // Processing rates with HQ off and on (twice the host rate), hot input up to +24 dB, Vintage
    // (no feedback), free and synced sweep rates, gains across their range, one channel and a
    // pair; several seconds each, so that a slow drift through the feedback path would show.
    const float synced24Hz = 2.0f / 0.08333f;
    // A rateHz of 0 keeps the free rate derived from speed; a positive one replaces it.
    const struct
    {
        double rate;
        float speed, feedback, inputGain, outputGain, amplitude, rateHz;
        int numChannels;
    } cases[] = { { 44100.0, 0.5f, 0.5096f, 1.0f, 1.0f, 0.5f, 0.0f, 1 },
                  { 48000.0, 1.0f, 0.0f, 3.0f, 0.5f, 0.9f, 0.0f, 1 },
                  { 96000.0, 0.2f, 0.5096f, 15.8f, 1.0f, 1.0f, 0.0f, 1 },
                  { 32000.0, 0.8f, 0.5096f, 0.063f, 15.8f, 0.3f, 0.0f, 1 },
                  { 44100.0, 0.0f, 0.5096f, 15.85f, 1.0f, 1.0f, 0.0f, 1 },
                  { 48000.0, 0.5f, 0.5096f, 15.85f, 1.0f, 1.0f, synced24Hz, 1 },
                  { 88200.0, 0.7f, 0.5096f, 15.85f, 1.0f, 1.0f, 0.0f, 1 },
                  { 96000.0, 1.0f, 0.0f, 15.85f, 1.0f, 1.0f, 0.0f, 1 },
                  { 192000.0, 0.3f, 0.5096f, 4.0f, 2.0f, 0.8f, 0.5f, 1 },
                  { 32000.0, 0.4f, 0.5096f, 1.0f, 1.0f, 0.7f, 0.0f, 2 },
                  { 44100.0, 0.0f, 0.5096f, 15.85f, 0.063f, 1.0f, 0.0f, 2 },
                  { 48000.0, 0.9f, 0.0f, 0.1f, 15.85f, 0.5f, 2.0f / 4.0f, 2 },
                  { 64000.0, 0.6f, 0.5096f, 15.85f, 1.0f, 1.0f, synced24Hz, 2 },
                  { 96000.0, 0.5f, 0.5096f, 1.0f, 1.0f, 0.2f, 0.0f, 2 },
                  { 192000.0, 1.0f, 0.5096f, 15.85f, 1.0f, 1.0f, 0.0f, 2 },
                  { 384000.0, 0.1f, 0.5096f, 2.0f, 1.0f, 0.9f, 0.0f, 2 } };

    // With the chain's multiply-adds fused, where this processor can, and as two operations.
    std::vector<bool> ways{ false };
    if (PhaserLanes::processorFuses())
        ways.push_back (true);

    // One contract gathers the results of all cases in both ways of calculating, so the worst can
    // be printed at the end.
    RoundingContract contract;
    for (const bool fused : ways)
        for (const auto& c : cases)
        {
            std::vector<PreparedChannel> fast, literal, exact;
            for (auto* set : { &fast, &literal, &exact })
            {
                // Room for the largest channel count keeps emplace_back from reallocating, so a
                // prepared channel and its table stay where they were built.
                set->reserve (2);
                for (int ch = 0; ch < c.numChannels; ++ch)
                    set->emplace_back (c.rate, c.speed, c.feedback);
            }
            // Only the engine under test is switched; the other two sets run through the reference
            // functions.
            for (auto& p : fast)
                p.channel.fusedMultiplyAdds = fused;
            reference::LiteralChain literalChains[2];
            reference::ExactChain exactChains[2];
            if (c.rateHz > 0.0f)
                for (auto* set : { &fast, &literal, &exact })
                    for (auto& p : *set)
                    {
                        // The increment is derived from the rate, so the two must change together,
                        // and in all three sets, or the sweeps would drift apart and the distances
                        // would measure that instead of rounding.
                        p.channel.modulationRateHz = c.rateHz;
                        p.channel.lfoIncrement = Modulation::incrementFor (c.rateHz, c.rate);
                    }

            const auto length = static_cast<int> (5.0 * c.rate);
            std::vector<std::vector<float>> a, b, e;
            // Different seeds give the two channels different signals, so a mix-up between them in
            // the pair would show.
            for (int ch = 0; ch < c.numChannels; ++ch)
                a.push_back (noise (length, 11 + ch, c.amplitude));
            b = e = a;

            auto gains = WetGains::held (c.inputGain, c.outputGain);
            for (int start = 0; start < length; start += 256)
            {
                // The last block may be short: 5 s at 44100 Hz is 220500 samples, which leaves 84
                // after 861 blocks of 256.
                const int n = std::min (256, length - start);
                if (c.numChannels == 2)
                    PhaserChannel::processPair (fast[0].channel, fast[1].channel, a[0].data() + start, a[1].data() + start, n, gains);
                else
                    fast[0].channel.process (a[0].data() + start, n, gains);
                for (size_t ch = 0; ch < static_cast<size_t> (c.numChannels); ++ch)
                {
                    reference::process (literal[ch].channel, literalChains[ch], b[ch].data() + start, n, c.inputGain, c.outputGain);
                    reference::process (exact[ch].channel, exactChains[ch], e[ch].data() + start, n, c.inputGain, c.outputGain);
                }
            }

            for (int ch = 0; ch < c.numChannels; ++ch)
            {
                const auto label = std::string (fused ? "fused, " : "unfused, ") + "rate " + std::to_string (c.rate) + ", speed " + std::to_string (c.speed) + ", input gain " + std::to_string (c.inputGain) + ", channel " + std::to_string (ch + 1) + " of " + std::to_string (c.numChannels);
                const auto& exactOutput = e[static_cast<size_t> (ch)];
                // Both distances are taken from the exact output, so the engine is judged beside
                // the literal model's own rounding error rather than against a fixed limit.
                const auto engine = soundDistance (exactOutput.data(), a[static_cast<size_t> (ch)].data(), exactOutput.size());
                const auto single = soundDistance (exactOutput.data(), b[static_cast<size_t> (ch)].data(), exactOutput.size());
                EXPECT_TRUE (contract.add (label, engine, single)) << label;
            }
        }
    contract.printWorst ("Channel against the exact circuit");
}

TEST (PhaserChannel, SilenceDecaysWithAndWithoutFeedback)
{
    for (const float feedback : { 0.5096f, 0.0f })
    {
        PreparedChannel p (48000.0, 0.5f, feedback);
        auto signal = noise (4800, 3, 0.8f);
        p.channel.process (signal.data(), static_cast<int> (signal.size()), 1.0f, 1.0f);

        std::vector<float> silence (48000 * 3, 0.0f);
        p.channel.process (silence.data(), static_cast<int> (silence.size()), 1.0f, 1.0f);

        // After 0.1 s of noise and 3 s of silence, only the last 4800 samples are checked, leaving
        // the tail 2.9 s to die away.
        for (size_t i = silence.size() - 4800; i < silence.size(); ++i)
            ASSERT_LT (std::abs (silence[i]), 1e-6f) << "feedback " << feedback << " sample " << i;
    }
}

// Two separately built channels must agree exactly, so a result that depended on uninitialised or
// shared state would fail here.
TEST (PhaserChannel, TwoChannelsFedTheSameSignalStayIdentical)
{
    PreparedChannel left (48000.0), right (48000.0);
    auto a = noise (48000, 5, 0.7f);
    auto b = a;
    left.channel.process (a.data(), static_cast<int> (a.size()), 1.0f, 1.0f);
    right.channel.process (b.data(), static_cast<int> (b.size()), 1.0f, 1.0f);
    EXPECT_EQ (a, b);
}

TEST (PhaserChannel, RecoversWithinOneBlockAfterNonFiniteInput)
{
    // 3.0e38 is still finite, but close to the float limit of about 3.4e38, so even doubling it
    // overflows.
    for (const float bad : { std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(), -std::numeric_limits<float>::infinity(), 3.0e38f })
    {
        PreparedChannel p (48000.0);
        auto block = noise (512, 9, 0.5f);
        // The bad sample sits inside the block, so 411 more samples run through whatever state it
        // leaves behind.
        block[100] = bad;
        p.channel.process (block.data(), 512, 1.0f, 1.0f);
        // Recovery is called between blocks, after the damaged one; the output of that block
        // itself is not checked.
        p.channel.recoverFromNonFiniteState();

        auto next = noise (512, 10, 0.5f);
        p.channel.process (next.data(), 512, 1.0f, 1.0f);

        // Finite output alone would also pass for a channel stuck at zero, so at least one sample
        // must be non-zero.
        bool anyNonZero = false;
        for (const float y : next)
        {
            ASSERT_TRUE (std::isfinite (y)) << bad;
            anyNonZero = anyNonZero || y != 0.0f;
        }
        EXPECT_TRUE (anyNonZero) << bad;
    }
}

TEST (PhaserChannel, PairedProcessingMatchesSeparateChannels)
{
    // In step (the usual stereo case) and out of step (after mono operation left one idle).
    for (const float rightPhase : { 0.0f, 400.0f })
    {
        PreparedChannel pairLeft (48000.0), pairRight (48000.0), soloLeft (48000.0), soloRight (48000.0);
        // The paired and the solo right channel start from the same phase, so pairing is the only
        // difference between them. At 400 the two sides of the pair sweep out of step.
        pairRight.channel.lfoPhase = soloRight.channel.lfoPhase = rightPhase;

        auto left = noise (20000, 21, 0.6f), right = noise (20000, 22, 0.6f);
        auto expectedLeft = left, expectedRight = right;

        auto gains = WetGains::held (1.5f, 0.8f);
        for (int start = 0; start < 20000; start += 500)
        {
            PhaserChannel::processPair (pairLeft.channel, pairRight.channel, left.data() + start, right.data() + start, 500, gains);
            soloLeft.channel.process (expectedLeft.data() + start, 500, 1.5f, 0.8f);
            soloRight.channel.process (expectedRight.data() + start, 500, 1.5f, 0.8f);
        }

        EXPECT_EQ (left, expectedLeft) << rightPhase;
        EXPECT_EQ (right, expectedRight) << rightPhase;
        // Equal phases at the end show that the sweep position carried into a further block
        // matches too, not just the samples so far.
        EXPECT_EQ (pairRight.channel.lfoPhase, soloRight.channel.lfoPhase) << rightPhase;
    }
}
