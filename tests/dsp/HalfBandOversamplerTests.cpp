#include "dsp/HalfBandOversampler.h"

#include "TestSignals.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

using namespace testing_support;

namespace
{
constexpr int prepared = 512;
constexpr int length = 3 * 48000;

using JuceOversampling = juce::dsp::Oversampling<float>;

/** A second of broadband noise at the nominal level, then +24 dB hotter noise, a +24 dB square
    wave with its hard edges and a full-scale tone close to the host rate's Nyquist frequency. */
juce::AudioBuffer<float> hostRateSignal (int numChannels)
{
    juce::AudioBuffer<float> signal (numChannels, length);
    juce::Random random (17);
    for (int c = 0; c < numChannels; ++c)
        for (int n = 0; n < length; ++n)
        {
            const float noise = random.nextFloat() * 2.0f - 1.0f;
            const float square = (n / (37 + c)) % 2 == 0 ? 15.85f : -15.85f;
            const float tone = static_cast<float> (std::sin (0.45 * juce::MathConstants<double>::twoPi * n + c));
            const int part = 4 * n / length;
            signal.setSample (c, n, part == 0 ? noise : part == 1 ? 15.85f * noise
                                                    : part == 2   ? square
                                                                  : tone);
        }
    return signal;
}

/** Plays the engine between the two filters: what it leaves in the up-sampled block is hot and
    has content the up-sampler never makes, so the down-sampler meets it too. */
float engineSample (float upsampled, juce::Random& random)
{
    return upsampled + 10.0f * (random.nextFloat() * 2.0f - 1.0f);
}

struct Schedule
{
    const char* name;
    std::vector<int> blockSizes;
};

/** Feeds both samplers the same blocks and compares every sample of both directions. Blocks
    longer than the prepared size go through in prepared-size pieces, as the processor takes them. */
void expectIdenticalOutput (int numChannels, const Schedule& schedule)
{
    SCOPED_TRACE (testing::Message() << schedule.name << ", " << numChannels << " channel(s)");

    JuceOversampling reference (2, 1, JuceOversampling::filterHalfBandFIREquiripple, true, false);
    HalfBandOversampler ours (2);
    reference.initProcessing (prepared);
    ours.initProcessing (prepared);

    const auto input = hostRateSignal (numChannels);
    juce::AudioBuffer<float> expected (numChannels, length), actual (numChannels, length);
    juce::Random random (3);
    float loudest = 0.0f;

    for (int start = 0, block = 0, leftInBlock = 0; start < length;)
    {
        if (leftInBlock == 0)
            leftInBlock = schedule.blockSizes[static_cast<size_t> (block++) % schedule.blockSizes.size()];

        const int n = juce::jmin (leftInBlock, prepared, length - start);
        leftInBlock -= n;

        // Both start afresh halfway, in the middle of the run, as an HQ switch makes them.
        if (start <= length / 2 && length / 2 < start + n)
        {
            reference.reset();
            ours.reset();
        }

        const auto in = juce::dsp::AudioBlock<const float> (input).getSubsetChannelBlock (0, static_cast<size_t> (numChannels)).getSubBlock (static_cast<size_t> (start), static_cast<size_t> (n));
        // JUCE hands back all the channels it was made for; only the ones fed carry a signal.
        auto upReference = reference.processSamplesUp (in).getSubsetChannelBlock (0, static_cast<size_t> (numChannels));
        auto upOurs = ours.processSamplesUp (in);
        ASSERT_EQ (upOurs.getNumChannels(), upReference.getNumChannels());
        ASSERT_EQ (upOurs.getNumSamples(), upReference.getNumSamples());

        for (size_t c = 0; c < static_cast<size_t> (numChannels); ++c)
            for (size_t i = 0; i < upReference.getNumSamples(); ++i)
            {
                ASSERT_EQ (upOurs.getSample (static_cast<int> (c), static_cast<int> (i)), upReference.getSample (static_cast<int> (c), static_cast<int> (i)))
                    << "up, channel " << c << ", sample " << 2 * start + static_cast<int> (i);
                const float engine = engineSample (upReference.getSample (static_cast<int> (c), static_cast<int> (i)), random);
                upReference.setSample (static_cast<int> (c), static_cast<int> (i), engine);
                upOurs.setSample (static_cast<int> (c), static_cast<int> (i), engine);
            }

        auto outReference = juce::dsp::AudioBlock<float> (expected).getSubBlock (static_cast<size_t> (start), static_cast<size_t> (n));
        auto outOurs = juce::dsp::AudioBlock<float> (actual).getSubBlock (static_cast<size_t> (start), static_cast<size_t> (n));
        reference.processSamplesDown (outReference);
        ours.processSamplesDown (outOurs);

        for (int c = 0; c < numChannels; ++c)
            for (int i = start; i < start + n; ++i)
            {
                ASSERT_EQ (actual.getSample (c, i), expected.getSample (c, i)) << "down, channel " << c << ", sample " << i;
                loudest = juce::jmax (loudest, std::abs (expected.getSample (c, i)));
            }

        start += n;
    }

    // The comparison covered output where one float ulp is about 1e-6.
    EXPECT_GT (loudest, 8.0f);
}
} // namespace

TEST (HalfBandOversampler, ReportsJucesLatency)
{
    JuceOversampling reference (2, 1, JuceOversampling::filterHalfBandFIREquiripple, true, false);
    HalfBandOversampler ours (2);
    reference.initProcessing (prepared);
    ours.initProcessing (prepared);

    EXPECT_EQ (ours.getLatencyInSamples(), reference.getLatencyInSamples());
}

TEST (HalfBandOversampler, MatchesJuceOversamplingBitForBit)
{
    const Schedule schedules[] = {
        { "single samples", { 1 } },
        { "blocks of 37", { 37 } },
        { "blocks of 64", { 64 } },
        { "prepared blocks", { prepared } },
        { "mixed sizes, one longer than prepared", { 1, 37, 64, prepared, 700, 5, 511 } },
    };

    for (const int numChannels : { 1, 2 })
        for (const auto& schedule : schedules)
            expectIdenticalOutput (numChannels, schedule);
}
