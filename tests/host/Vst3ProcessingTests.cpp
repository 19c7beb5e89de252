#include "HostedVst3.h"
#include "TestSignals.h"

#include <gtest/gtest.h>

using namespace host_support;
using testing_support::isCleanOutput;
using testing_support::maxAbsDifference;

namespace
{
struct SettingCase
{
    const char* name;
    ParameterValues values;
    int numChannels;
    int blockSize;
    double sampleRate;
};

std::ostream& operator<< (std::ostream& os, const SettingCase& c)
{
    return os << c.name;
}

class Vst3MatchesInProcess : public ::testing::TestWithParam<SettingCase>
{
};

/** The wrapper adds nothing to the sound: the hosted bundle and the processor compiled into
    this test give the same samples for the same signal, settings and block size. */
TEST_P (Vst3MatchesInProcess, SameSamplesAsTheProcessorItself)
{
    const auto& c = GetParam();
    auto plugin = loadPreparedVst3 (c.sampleRate, c.blockSize, c.numChannels);
    ASSERT_NE (plugin, nullptr);
    auto reference = makeReference (c.sampleRate, c.blockSize, c.numChannels);

    setParameters (*plugin, c.values);
    setParameters (*reference, c.values);

    const auto input = makeTestSignal (c.numChannels, static_cast<int> (c.sampleRate * 0.75), c.sampleRate);
    auto hosted = input, expected = input;
    processInBlocks (*plugin, hosted, c.blockSize);
    processInBlocks (*reference, expected, c.blockSize);

    EXPECT_TRUE (isCleanOutput (hosted));
    EXPECT_LE (maxAbsDifference (hosted, expected), 1e-6f);
    EXPECT_GT (maxAbsDifference (hosted, input), 1e-3f) << "the phaser should change the signal";
    EXPECT_EQ (plugin->getMainBusNumOutputChannels(), c.numChannels);
}

const SettingCase settingCases[] = {
    // name, values (HQ, Power, Speed, Sync, Vintage, Input Gain, Output Gain, Mix), channels, block size, rate
    { "Defaults", defaultValues, 2, 512, 48000.0 },
    { "MonoDefaults", defaultValues, 1, 256, 44100.0 },
    { "HqOn", { 1.0f, 1.0f, 0.5f, 0.0f, 0.0f, 0.5f, 0.5f, 1.0f }, 2, 512, 48000.0 },
    { "HqOnMono96k", { 1.0f, 1.0f, 0.3f, 0.0f, 0.0f, 0.5f, 0.5f, 1.0f }, 1, 128, 96000.0 },
    { "SyncVintageFast", { 0.0f, 1.0f, 0.9f, 1.0f, 1.0f, 0.5f, 0.5f, 1.0f }, 2, 64, 44100.0 },
    { "GainsAndHalfMix", { 0.0f, 1.0f, 0.2f, 0.0f, 0.0f, 0.7f, 0.35f, 0.5f }, 2, 1024, 48000.0 },
    { "PowerOffFades", { 0.0f, 0.0f, 0.5f, 0.0f, 0.0f, 0.5f, 0.5f, 1.0f }, 2, 100, 48000.0 },
};

INSTANTIATE_TEST_SUITE_P (Host, Vst3MatchesInProcess, ::testing::ValuesIn (settingCases), NamedCase{});

/** A host that automates in small steps calls the plug-in with short blocks and new values
    before each; strict validators use 32 samples. */
TEST (Vst3Automation, ChangesBetween32SampleSubBlocksMatchAndStayClean)
{
    constexpr double sampleRate = 48000.0;
    constexpr int blockSize = 512, subBlock = 32;
    auto plugin = loadPreparedVst3 (sampleRate, blockSize);
    ASSERT_NE (plugin, nullptr);
    auto reference = makeReference (sampleRate, blockSize);

    const auto input = makeTestSignal (2, static_cast<int> (sampleRate), sampleRate);
    auto hosted = input, expected = input;

    juce::MidiBuffer midi;
    for (int start = 0, step = 0; start < input.getNumSamples(); start += subBlock, ++step)
    {
        // Smooth ramps for the continuous controls, occasional flips for the switches.
        const float phase = static_cast<float> (step) / 97.0f;
        ParameterValues v = defaultValues;
        v[0] = (step / 200) % 2 == 1 ? 1.0f : 0.0f;
        v[1] = 0.5f + 0.5f * std::cos (phase * 0.7f);
        v[2] = 0.5f + 0.5f * std::sin (phase);
        v[3] = (step / 90) % 2 == 1 ? 1.0f : 0.0f;
        v[4] = (step / 130) % 2 == 1 ? 1.0f : 0.0f;
        v[5] = 0.5f + 0.4f * std::sin (phase * 1.3f);
        v[6] = 0.5f - 0.4f * std::sin (phase * 0.9f);
        v[7] = 0.5f + 0.5f * std::sin (phase * 2.1f);

        setParameters (*plugin, v);
        setParameters (*reference, v);

        const int n = juce::jmin (subBlock, input.getNumSamples() - start);
        juce::AudioBuffer<float> hostedView (hosted.getArrayOfWritePointers(), 2, start, n);
        juce::AudioBuffer<float> expectedView (expected.getArrayOfWritePointers(), 2, start, n);
        plugin->processBlock (hostedView, midi);
        reference->processBlock (expectedView, midi);
    }

    EXPECT_TRUE (isCleanOutput (hosted));
    EXPECT_LE (maxAbsDifference (hosted, expected), 1e-6f);
}

/** The host's own bypass goes through the wrapper's bypass switch to processBlockBypassed:
    the input passes untouched, and the plug-in's Power keeps its value. */
TEST (Vst3HostBypass, PassesTheInputUntouchedAndLeavesPowerAlone)
{
    constexpr double sampleRate = 48000.0;
    constexpr int blockSize = 256;
    for (const float hq : { 0.0f, 1.0f })
    {
        SCOPED_TRACE (hq != 0.0f ? "HQ on" : "HQ off");
        auto plugin = loadPreparedVst3 (sampleRate, blockSize);
        ASSERT_NE (plugin, nullptr);
        auto* bypass = plugin->getBypassParameter();
        ASSERT_NE (bypass, nullptr);
        setParameter (*plugin, 0, hq);

        const auto input = makeTestSignal (2, blockSize * 8, sampleRate);
        bypass->setValueNotifyingHost (1.0f);
        auto bypassed = input;
        processInBlocks (*plugin, bypassed, blockSize);
        EXPECT_EQ (maxAbsDifference (bypassed, input), 0.0f);
        EXPECT_EQ (pluginParameters (*plugin)[1]->getValue(), 1.0f);

        bypass->setValueNotifyingHost (0.0f);
        auto processed = input;
        processInBlocks (*plugin, processed, blockSize);
        EXPECT_GT (maxAbsDifference (processed, input), 1e-3f) << "processing did not resume after the bypass";
    }
}

/** The wrapper reports a new latency to the host through a restart message; the host must
    see 0 with HQ off and the oversampler's delay once HQ has been switched on. */
TEST (Vst3Latency, ReportedToTheHostWithHqOffAndOn)
{
    constexpr double sampleRate = 48000.0;
    constexpr int blockSize = 256;
    auto plugin = loadPreparedVst3 (sampleRate, blockSize);
    ASSERT_NE (plugin, nullptr);
    auto reference = makeReference (sampleRate, blockSize);

    auto buffer = makeTestSignal (2, blockSize, sampleRate);
    juce::MidiBuffer midi;
    plugin->processBlock (buffer, midi);
    dispatchPendingMessages();
    EXPECT_EQ (plugin->getLatencySamples(), 0);

    setParameter (*plugin, 0, 1.0f);
    setParameter (*reference, 0, 1.0f);
    plugin->processBlock (buffer, midi);
    reference->processBlock (buffer, midi);

    ASSERT_TRUE (dispatchMessagesUntil ([&]
                                        { return plugin->getLatencySamples() > 0; }))
        << "no latency reported with HQ on";
    EXPECT_EQ (plugin->getLatencySamples(), reference->latencyPublisher.recordedSamples());

    setParameter (*plugin, 0, 0.0f);
    plugin->processBlock (buffer, midi);
    EXPECT_TRUE (dispatchMessagesUntil ([&]
                                        { return plugin->getLatencySamples() == 0; }))
        << "latency stays reported after HQ off";
}
} // namespace
