/*
 * Stresses the hosted plug-in with varied rates, block sizes and parameter changes, and checks
 * that its output stays clean. The first test rings out a signal into silence, the second drives
 * plug-in and in-process reference with identical random values and block lengths and compares the
 * samples. The third writes parameters from a second thread while the main one processes, once for
 * the hosted plug-in and once for the processor itself. Random generators have fixed seeds, so the
 * drawn sequences repeat from run to run.
 */
#include "HostedVst3.h"
#include "TestSignals.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

using namespace host_support;
using testing_support::isCleanOutput;
using testing_support::maxAbsDifference;

namespace
{
/** Signal followed by silence: the decaying tail is where subnormal numbers would appear. */
juce::AudioBuffer<float> signalThenSilence (double sampleRate)
{
    const int signalLength = static_cast<int> (sampleRate * 0.25);
    auto signal = makeTestSignal (2, signalLength, sampleRate);
    // A quarter second of signal precedes 1.5 seconds of silence; at 44100 Hz that is 11025 plus
    // 66150 samples.
    juce::AudioBuffer<float> buffer (2, signalLength + static_cast<int> (sampleRate * 1.5));
    // A new AudioBuffer does not zero its samples, so without this the tail would hold arbitrary
    // data instead of silence.
    buffer.clear();
    for (int c = 0; c < 2; ++c)
        buffer.copyFrom (c, 0, signal, c, 0, signalLength);
    return buffer;
}

using RateCase = std::tuple<double, int, bool>;

class Vst3RatesAndBlockSizes : public ::testing::TestWithParam<RateCase>
{
};

TEST_P (Vst3RatesAndBlockSizes, OutputIsFiniteAndFreeOfSubnormals)
{
    // The block size serves both as the prepared maximum and as the length of the blocks processed
    // later, so only the final block can be shorter.
    const auto [sampleRate, blockSize, hq] = GetParam();
    auto plugin = loadPreparedVst3 (sampleRate, blockSize);
    ASSERT_NE (plugin, nullptr);

    // Feedback on, full wet, input pushed: the settings most likely to ring on.
    setParameters (*plugin, {hq ? 1.0f : 0.0f, 1.0f, 0.8f, 0.0f, 0.0f, 0.9f, 0.5f, 1.0f});

    auto buffer = signalThenSilence (sampleRate);
    processInBlocks (*plugin, buffer, blockSize);

    EXPECT_TRUE (isCleanOutput (buffer));
    // Only the stretch that had input is measured. Without this check a plug-in returning pure
    // silence would pass as clean.
    EXPECT_GT (buffer.getMagnitude (0, static_cast<int> (sampleRate * 0.25)), 0.01f) << "no output at all";
}

std::string rateCaseName (const ::testing::TestParamInfo<RateCase>& paramInfo)
{
    const auto [sampleRate, blockSize, hq] = paramInfo.param;
    // Gives names such as 48000Hz_512_HqOn. They must be unique within the suite, so any added
    // dimension has to appear here too.
    return std::to_string (static_cast<int> (sampleRate)) + "Hz_" + std::to_string (blockSize) + (hq ? "_HqOn" : "_HqOff");
}

// Three rates, five block sizes and both HQ settings combine into 30 cases.
INSTANTIATE_TEST_SUITE_P (Host,
                          Vst3RatesAndBlockSizes,
                          ::testing::Combine (::testing::Values (44100.0, 48000.0, 96000.0), ::testing::Values (64, 128, 256, 512, 1024), ::testing::Bool()),
                          rateCaseName);

float fuzzValue (juce::Random& random)
{
    // The ends of the range and the switch thresholds are where faults hide.
    switch (random.nextInt (6))
    {
        // Of the six equally likely draws, three give the fixed values 0, 1 and 0.5, and the other
        // three a uniform value from 0 up to but not including 1.
        case 0:
            return 0.0f;
        case 1:
            return 1.0f;
        case 2:
            return 0.5f;
        default:
            return random.nextFloat();
    }
}

TEST (Vst3Fuzz, RandomValuesEveryBlockIncludingHqStayCleanAndMatch)
{
    constexpr double sampleRate = 44100.0;
    constexpr int maxBlock = 512;
    auto plugin = loadPreparedVst3 (sampleRate, maxBlock);
    ASSERT_NE (plugin, nullptr);
    auto reference = makeReference (sampleRate, maxBlock);

    const auto input = makeTestSignal (2, static_cast<int> (sampleRate * 2.0), sampleRate);
    // Both start as copies of the same input and are then overwritten in place, block by block.
    auto hosted = input, expected = input;

    juce::Random random (1234);
    juce::MidiBuffer midi;
    int hqSwitches = 0;
    // The step is left out of the loop header because each block has its own length; start moves
    // on by n at the end of the body.
    for (int start = 0; start < input.getNumSamples();)
    {
        ParameterValues v{};
        for (auto& x : v)
            x = fuzzValue (random);
        // Must come before setParameters, since it compares the new HQ value with the one still
        // held by the plug-in. Only a change between zero and non-zero counts.
        hqSwitches += (v[0] != 0.0f) != (pluginParameters (*plugin)[0]->getValue() != 0.0f) ? 1 : 0;
        setParameters (*plugin, v);
        setParameters (*reference, v);

        // nextInt yields 0 to 511, so lengths run from 1 to 512, never empty and never above the
        // prepared maximum. The remaining sample count caps the last one.
        const int n = juce::jmin (1 + random.nextInt (maxBlock), input.getNumSamples() - start);
        juce::AudioBuffer<float> hostedView (hosted.getArrayOfWritePointers(), 2, start, n);
        juce::AudioBuffer<float> expectedView (expected.getArrayOfWritePointers(), 2, start, n);
        plugin->processBlock (hostedView, midi);
        reference->processBlock (expectedView, midi);
        start += n;
    }

    // Checks the test itself: the random values must really have toggled HQ often. With blocks
    // averaging about 256 samples, the 88200 samples give some 340 chances.
    EXPECT_GT (hqSwitches, 20);
    EXPECT_TRUE (isCleanOutput (hosted));
    EXPECT_LE (maxAbsDifference (hosted, expected), 1e-6f);
}

enum class Target
{
    hostedVst3,
    inProcess
};

class ParameterThreads : public ::testing::TestWithParam<Target>
{
};

/** Hosts write values from their UI or automation thread while the audio thread runs. Through
    the VST3 host they queue up for the next block; on the processor itself they land on its
    parameters directly, in the middle of a block. */
TEST_P (ParameterThreads, ValuesSetFromAnotherThreadWhileProcessing)
{
    constexpr double sampleRate = 48000.0;
    constexpr int blockSize = 256;
    // Held through the base class so that the rest of the test is the same code for both targets.
    std::unique_ptr<juce::AudioProcessor> processor;
    if (GetParam() == Target::hostedVst3)
        processor = loadPreparedVst3 (sampleRate, blockSize);
    else
        processor = makeReference (sampleRate, blockSize);
    ASSERT_NE (processor, nullptr);
    const auto parameters = pluginParameters (*processor);
    // The writer draws indices 0 to 7 and the final loop reads as many, so the count must be
    // settled before the thread starts. A fatal assertion is also harmless here, as no thread is
    // waiting to be joined yet.
    ASSERT_EQ (parameters.size(), 8);

    std::atomic<bool> stop{false};
    // Shared with the writer, which counts up after each write; the processing loop reads it to
    // keep pace.
    std::atomic<int> writes{0};
    std::thread writer ([&]
                        {
                            juce::Random random (99);
                            while (! stop.load())
                            {
                                // Calls setValue directly, unlike setParameter: listeners are not
                                // notified, and a value equal to the current one is written as
                                // well.
                                parameters[random.nextInt (8)]->setValue (fuzzValue (random));
                                ++writes;
                                std::this_thread::yield();
                            } });

    auto buffer = makeTestSignal (2, static_cast<int> (sampleRate * 2.0), sampleRate);
    juce::MidiBuffer midi;
    bool clean = true;
    int blocks = 0;
    // 96000 samples in blocks of 256 make 375 rounds. After round 0 the loop waits for at least
    // one write, after round 1 for two, and so on, so the writer cannot be starved until the audio
    // is finished.
    for (int start = 0; start < buffer.getNumSamples(); start += blockSize, ++blocks)
    {
        juce::AudioBuffer<float> view (buffer.getArrayOfWritePointers(), 2, start, juce::jmin (blockSize, buffer.getNumSamples() - start));
        processor->processBlock (view, midi);
        // The result is gathered rather than asserted, because leaving the function with the
        // writer still joinable would end the process through std::terminate.
        clean = clean && isCleanOutput (view);

        // At least one write per block, however the threads are scheduled.
        while (writes.load() <= blocks)
            std::this_thread::yield();
    }

    // The join must precede the writes below; otherwise a late random value could overwrite the
    // defaults being checked.
    stop = true;
    writer.join();

    EXPECT_TRUE (clean);
    EXPECT_GE (writes.load(), blocks);

    // Whatever the writer left behind, the plug-in still follows the host afterwards.
    setParameters (*processor, defaultValues);
    auto after = makeTestSignal (2, blockSize * 8, sampleRate);
    // Eight blocks run before the values are read back, so changes queued for a later block have
    // been through processing by then.
    processInBlocks (*processor, after, blockSize);
    EXPECT_TRUE (isCleanOutput (after));
    for (int i = 0; i < 8; ++i)
        EXPECT_FLOAT_EQ (parameters[i]->getValue(), defaultValues[static_cast<size_t> (i)]) << parameters[i]->getName (128);
}

std::string targetName (const ::testing::TestParamInfo<Target>& paramInfo)
{
    return paramInfo.param == Target::hostedVst3 ? "HostedVst3" : "InProcess";
}

INSTANTIATE_TEST_SUITE_P (Host, ParameterThreads, ::testing::Values (Target::hostedVst3, Target::inProcess), targetName);
} // namespace
