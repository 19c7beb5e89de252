/*
 * Feeds noise, sines and silence through whole processors and checks the audio that comes back,
 * together with engine state such as LFO phases and the recorded latency. The expected signal is
 * the untouched input, a second processor, a copied engine channel or a formula. Rendering works
 * on a copy of the input, but the processor keeps its filters, phases and smoothers from one call
 * to the next, so the order of calls within a test matters. Tests that need the fades at rest run
 * a second of noise through the processor first.
 */
#include "ProcessorFixture.h"
#include "TestSignals.h"

#include <gtest/gtest.h>

#include <limits>

using namespace testing_support;

namespace
{
// Leaves the input as it was, so a test can compare against it or feed it to another processor.
// The processor itself moves on: a second call continues where the first one ended.
juce::AudioBuffer<float> render (VortiqAudioProcessor& processor, const juce::AudioBuffer<float>& input, int blockSize)
{
    juce::AudioBuffer<float> buffer (input);
    processInBlocks (processor, buffer, blockSize);
    return buffer;
}

// The seed makes the noise repeatable, so two processors given the same call's result hear
// identical samples.
juce::AudioBuffer<float> noise (int numSamples, juce::int64 seed, int numChannels = 2, float amplitude = 0.5f)
{
    juce::AudioBuffer<float> buffer (numChannels, numSamples);
    fillNoise (buffer, seed, amplitude);
    return buffer;
}

/** A second of audio so that the 10 ms fades of a fresh set-up have long settled. */
void settle (VortiqAudioProcessor& processor)
{
    auto warmUp = noise (48000, 77);
    processInBlocks (processor, warmUp, 512);
}
} // namespace

TEST (AudioCallback, MixZeroAndPowerOffGiveTheDrySignalWhateverTheGains)
{
    // The third case shows that power off wins over MIX: at 0.5 half the wet signal would
    // otherwise be heard.
    const struct
    {
        float mix, power;
    } cases[] = { { 0.0f, 1.0f }, { 1.0f, 0.0f }, { 0.5f, 0.0f } };

    for (const auto& c : cases)
    {
        auto processor = makePreparedProcessor();
        processor->mixParam->setValueNotifyingHost (c.mix);
        processor->powerParam->setValueNotifyingHost (c.power);
        // Input gain at its top and output gain at its bottom, so a gain applied to the dry path
        // by mistake would show. The comparison starts at sample 0, which also means the values
        // set here must hold from the first block without a fade.
        processor->inputGainParam->setValueNotifyingHost (1.0f);
        processor->outputGainParam->setValueNotifyingHost (0.0f);
        const auto input = noise (4096, 1);

        EXPECT_LE (maxAbsDifference (render (*processor, input, 512), input), 1e-6f) << c.mix << " " << c.power;
    }
}

// The sweep has to move on while nothing of it is heard, so that switching power back on meets a
// running engine and not one frozen at an old phase.
TEST (AudioCallback, PowerOffKeepsTheWetPathRunning)
{
    auto processor = makePreparedProcessor();
    processor->powerParam->setValueNotifyingHost (0.0f);
    const float phaseBefore = processor->channels[0].lfoPhase;
    render (*processor, noise (4096, 2), 512);
    EXPECT_NE (processor->channels[0].lfoPhase, phaseBefore);
}

TEST (AudioCallback, MixOneIsTheWetPathAlone)
{
    auto processor = makePreparedProcessor();
    processor->outputGainParam->setValueNotifyingHost (0.75f);
    // The copy below must be taken after this and before the next render. Only then does it hold
    // the same filter and LFO state as the processor's own channel, with the gains no longer
    // fading.
    settle (*processor);

    // A copy of the engine channel, fed the same input outside the processor.
    auto channel = processor->channels[0];
    const auto input = noise (2048, 3);
    juce::AudioBuffer<float> wet (input);
    channel.process (wet.getWritePointer (0), wet.getNumSamples(), processor->inputGain, processor->outputGain);

    const auto output = render (*processor, input, 512);
    for (int n = 0; n < input.getNumSamples(); ++n)
        ASSERT_NEAR (output.getSample (0, n), wet.getSample (0, n), 1e-5f) << n;
}

TEST (AudioCallback, OutputGainScalesOnlyTheWetSignal)
{
    auto loud = makePreparedProcessor();
    auto quiet = makePreparedProcessor();
    // Output gain at 0 is 24 dB below the default that the loud processor keeps, a factor of about
    // 0.063. The input gain is the same in both, so the two engines work on equally strong signals
    // and their outputs may differ by that factor alone.
    quiet->outputGainParam->setValueNotifyingHost (0.0f);

    const auto input = noise (48000, 4);
    const auto a = render (*loud, input, 256);
    const auto b = render (*quiet, input, 256);
    const float factor = juce::Decibels::decibelsToGain (-24.0f);

    // Starts half a second in, at 48 kHz, so that neither the gain fade nor the start from rest
    // enters the comparison.
    for (int n = 24000; n < input.getNumSamples(); ++n)
        ASSERT_NEAR (b.getSample (1, n), a.getSample (1, n) * factor, 1e-5f) << n;
}

TEST (AudioCallback, LatencyAndDryAlignmentFollowHq)
{
    auto processor = makePreparedProcessor (48000.0, 512);
    EXPECT_EQ (processor->latencyPublisher.recordedSamples(), 0);
    EXPECT_EQ (processor->getLatencySamples(), 0);

    processor->hqParam->setValueNotifyingHost (1.0f);
    processor->mixParam->setValueNotifyingHost (0.0f);
    // HQ is taken up while audio is processed, so blocks have to run before the oversampler's
    // latency is recorded. They also let the MIX fade finish.
    settle (*processor);

    const float latency = processor->oversampler->getLatencyInSamples();
    EXPECT_GT (latency, 0.0f);
    // The audio thread only records the new latency; the message thread hands it to the host.
    EXPECT_EQ (processor->latencyPublisher.recordedSamples(), juce::roundToInt (latency));
    processor->latencyPublisher.publish();
    EXPECT_EQ (processor->getLatencySamples(), juce::roundToInt (latency));

    // With MIX at 0 the output is the dry input, delayed by the oversampler's exact latency.
    juce::AudioBuffer<float> input (2, 4096);
    fillSine (input, 50.0, 48000.0, 0.5f);
    const auto output = render (*processor, input, 512);
    // The first 100 samples are left out because the delay still gives back noise from the
    // warm-up.
    for (int n = 100; n < input.getNumSamples(); ++n)
    {
        // The unrounded latency is used on purpose. This sine changes by up to 0.0033 per sample,
        // so a dry delay off by a tenth of a sample would err by about 3.3e-4 and break the 2e-4
        // limit, although the host is told a whole number.
        const double expected = 0.5 * std::sin (juce::MathConstants<double>::twoPi * 50.0 * (n - latency) / 48000.0);
        ASSERT_NEAR (output.getSample (0, n), expected, 2e-4) << n;
    }

    // The way back goes through the same two steps: the next render records 0, and the host sees
    // it once publish has run.
    processor->hqParam->setValueNotifyingHost (0.0f);
    render (*processor, input, 512);
    EXPECT_EQ (processor->latencyPublisher.recordedSamples(), 0);
    processor->latencyPublisher.publish();
    EXPECT_EQ (processor->getLatencySamples(), 0);
}

TEST (AudioCallback, SilenceDecaysAndChannelsFedAlikeStayAlike)
{
    for (const float hq : { 0.0f, 1.0f })
    {
        auto processor = makePreparedProcessor();
        processor->hqParam->setValueNotifyingHost (hq);
        auto signal = noise (24000, 5, 1, 0.8f);
        // Half a second of noise followed by eight seconds of silence at 48 kHz, long enough for
        // the feedback and the filters to run down.
        juce::AudioBuffer<float> stereo (2, signal.getNumSamples() + 48000 * 8);
        stereo.clear();
        for (int c = 0; c < 2; ++c)
            stereo.copyFrom (c, 0, signal, 0, 0, signal.getNumSamples());

        const auto output = render (*processor, stereo, 480);

        // Exact equality is asked for, so the two channels may share no state and differ in no
        // step. It also lets the floor below be checked on the left channel alone.
        for (int n = 0; n < output.getNumSamples(); ++n)
            ASSERT_EQ (output.getSample (0, n), output.getSample (1, n)) << "hq " << hq << " sample " << n;
        // What is left is a DC floor from float rounding in the 22 Hz high-pass: its state stops
        // moving once a step is below half an ulp, which at the doubled rate happens further out.
        const float floor = hq != 0.0f ? 2e-6f : 1e-6f;
        for (int n = output.getNumSamples() - 4800; n < output.getNumSamples(); ++n)
            ASSERT_LT (std::abs (output.getSample (0, n)), floor) << "hq " << hq << " sample " << n;
        EXPECT_TRUE (isCleanOutput (output));
    }
}

// Renders the same noise in even and in uneven blocks. Without HQ the results must match bit for
// bit in value; with HQ a difference of 1e-6 is allowed.
TEST (AudioCallback, BlockSizeDoesNotChangeTheResult)
{
    for (const float hq : { 0.0f, 1.0f })
    {
        auto reference = makePreparedProcessor (48000.0, 512);
        auto varied = makePreparedProcessor (48000.0, 512);
        for (auto* p : { reference.get(), varied.get() })
            p->hqParam->setValueNotifyingHost (hq);

        const auto input = noise (9000, 6);
        const auto expected = render (*reference, input, 512);

        juce::AudioBuffer<float> actual (input);
        juce::MidiBuffer midi;
        const int sizes[] = { 1, 17, 512, 64, 300, 2000 }; // 2000 is longer than the prepared maximum
        for (int start = 0, i = 0; start < actual.getNumSamples(); ++i)
        {
            // The sizes repeat in turn and the last block is cut to what is left. One round is
            // 2894 samples, so three rounds reach 8682, then come 1 and 17, and the 512 that
            // follows shrinks to 300.
            const int n = juce::jmin (sizes[i % 6], actual.getNumSamples() - start);
            // The view points into the buffer's own memory, so each block is processed in place
            // and nothing has to be copied back.
            juce::AudioBuffer<float> view (actual.getArrayOfWritePointers(), 2, start, n);
            varied->processBlock (view, midi);
            start += n;
        }

        EXPECT_LE (maxAbsDifference (actual, expected), hq != 0.0f ? 1e-6f : 0.0f) << "hq " << hq;
    }
}

TEST (AudioCallback, MonoUsesTheFirstEngineChannelOnly)
{
    auto processor = makePreparedProcessor (48000.0, 512, 1);
    // Taken before any audio and used for both channels: the second must still stand there
    // afterwards, the first must have left it.
    const float idlePhase = processor->channels[1].lfoPhase;
    const auto output = render (*processor, noise (4096, 7, 1), 512);
    EXPECT_TRUE (isCleanOutput (output));
    EXPECT_EQ (processor->channels[1].lfoPhase, idlePhase);
    EXPECT_NE (processor->channels[0].lfoPhase, idlePhase);
}

TEST (AudioCallback, RecoversFromNonFiniteInputWithinOneBlock)
{
    const float bad[] = { std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(), -std::numeric_limits<float>::infinity() };

    for (const float hq : { 0.0f, 1.0f })
        for (const float value : bad)
        {
            auto processor = makePreparedProcessor (48000.0, 256);
            processor->hqParam->setValueNotifyingHost (hq);
            settle (*processor);

            auto poisoned = noise (256, 8);
            // One bad sample in the left channel is enough, because feedback and filter states
            // would carry it on into later blocks.
            poisoned.setSample (0, 10, value);
            render (*processor, poisoned, 256);

            const auto after = render (*processor, noise (256, 9), 256);
            EXPECT_TRUE (isCleanOutput (after)) << "hq " << hq << " value " << value;
            // Finite output alone could also come from a channel that fell silent, so the next
            // block must carry a signal as well.
            EXPECT_GT (after.getMagnitude (0, 0, 256), 0.01f) << "hq " << hq << " value " << value;
        }
}

TEST (AudioCallback, ParameterValuesOutsideTheirRangeAreBroughtIn)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float values[] = { -1.0f, 2.0f, nan, 1.0e30f, -std::numeric_limits<float>::infinity() };

    for (const float v : values)
    {
        auto processor = makePreparedProcessor();
        for (auto* p : processor->getParameters())
            p->setValue (v);

        const auto output = render (*processor, noise (4096, 10), 512);
        EXPECT_TRUE (isCleanOutput (output)) << v;
        // Valid indices run from 0 to 26; anything else would read past the table of divisions.
        EXPECT_TRUE (juce::isPositiveAndBelow (processor->divisionIndex, 27)) << v;
        EXPECT_FALSE (processor->speedParam->getCurrentValueAsText().isEmpty()) << v;
    }

    // NaN takes the default: SPEED 50 % selects "1/1t" while synced.
    auto processor = makePreparedProcessor();
    processor->syncParam->setValueNotifyingHost (1.0f);
    processor->speedParam->setValue (nan);
    render (*processor, noise (64, 11), 64);
    // The default 0.5 times 26 gives index 13.
    EXPECT_EQ (processor->divisionIndex, 13);
}

TEST (AudioCallback, NoSubnormalOutputFromNormalInput)
{
    // Fading smoothers meeting tiny signals are where subnormal products would come from.
    for (const float hq : { 0.0f, 1.0f })
    {
        auto processor = makePreparedProcessor();
        processor->hqParam->setValueNotifyingHost (hq);
        EXPECT_TRUE (isCleanOutput (render (*processor, noise (48000, 12), 512)));

        processor->powerParam->setValueNotifyingHost (0.0f);
        processor->mixParam->setValueNotifyingHost (0.5f);
        // At 1e-30 a fade factor below about 1e-8 already pushes a product under the smallest
        // normal float, near 1.2e-38. The changes of power and MIX just above make sure fades are
        // running here.
        EXPECT_TRUE (isCleanOutput (render (*processor, noise (96000, 13, 2, 1.0e-30f), 512))) << hq;

        juce::AudioBuffer<float> silence (2, 48000 * 4);
        silence.clear();
        EXPECT_TRUE (isCleanOutput (render (*processor, silence, 512))) << hq;
    }
}
