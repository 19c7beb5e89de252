// A host's threads at once: its message thread restores and saves states, reads every value's
// text and hands the latency on, while its audio thread plays. Under ThreadSanitizer
// (scripts/build-tsan.sh) any value the two share without a hand-over is reported.

#include "ProcessorFixture.h"
#include "StateHelpers.h"
#include "TestSignals.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

using namespace testing_support;

namespace
{
juce::MemoryBlock stateWith (float hq, float power, float sync, float vintage, float speed)
{
    VortiqAudioProcessor source;
    setValues (source, { hq, power, speed, sync, vintage, 0.5f, 0.5f, 0.7f });
    source.presetName = "Threads";
    return snapshot (source);
}
} // namespace

TEST (HostThreads, StatesTextsAndLatencyWhileAudioPlays)
{
    auto processor = makePreparedProcessor (48000.0, 256);
    const juce::MemoryBlock states[] = { stateWith (1.0f, 1.0f, 0.0f, 0.0f, 0.3f),
                                         stateWith (0.0f, 0.0f, 1.0f, 1.0f, 0.9f),
                                         stateWith (1.0f, 0.0f, 1.0f, 0.0f, 0.1f),
                                         stateWith (0.0f, 1.0f, 0.0f, 1.0f, 0.6f) };

    std::atomic<bool> playing{ true };
    std::atomic<bool> finite{ true };
    std::atomic<int> blocks{ 0 };
    std::thread audio ([&]
                       {
        juce::AudioBuffer<float> buffer (2, 256);
        juce::MidiBuffer midi;
        while (playing.load())
        {
            fillSine (buffer, 220.0, 48000.0, 0.5f);
            processor->processBlock (buffer, midi);
            for (int c = 0; c < 2; ++c)
                for (int i = 0; i < 256; ++i)
                    if (! std::isfinite (buffer.getSample (c, i)))
                        finite = false;
            ++blocks;
        } });

    for (int round = 0; round < 200; ++round)
    {
        setState (*processor, states[round % 4]);
        const auto saved = snapshot (*processor);
        EXPECT_GT (saved.getSize(), 9u);

        for (auto* parameter : processor->getParameters())
        {
            EXPECT_FALSE (parameter->getCurrentValueAsText().isEmpty()) << parameter->getName (64);
            EXPECT_FALSE (parameter->getText (0.37f, 64).isEmpty()) << parameter->getName (64);
        }

        processor->speedParam->setValueNotifyingHost ((float)(round % 10) / 10.0f);
        processor->latencyPublisher.publish();
        EXPECT_GE (processor->getLatencySamples(), 0);
    }

    // The last state's settings have been played: HQ is off and the latency follows.
    const int before = blocks.load();
    while (blocks.load() < before + 8)
        std::this_thread::yield();
    playing = false;
    audio.join();

    EXPECT_TRUE (finite.load());
    processor->latencyPublisher.publish();
    EXPECT_EQ (processor->getLatencySamples(), 0);
    EXPECT_EQ (processor->presetName, "Threads");
}
