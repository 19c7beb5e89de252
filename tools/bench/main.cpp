// vortiq-bench: cost of the processor per sample and channel at 48 kHz, mono and stereo.

#include "processor/VortiqAudioProcessor.h"

#include <benchmark/benchmark.h>

namespace
{
constexpr double sampleRate = 48000.0;

void processPhaser (benchmark::State& state)
{
    const auto blockSize = static_cast<int> (state.range (0));
    const bool hq = state.range (1) != 0;
    const auto numChannels = static_cast<int> (state.range (2));

    VortiqAudioProcessor processor;
    const auto layout = numChannels == 1 ? juce::AudioChannelSet::mono() : juce::AudioChannelSet::stereo();
    processor.setBusesLayout ({ { layout }, { layout } });
    processor.prepareToPlay (sampleRate, blockSize);
    processor.hqParam->setValueNotifyingHost (hq ? 1.0f : 0.0f);

    juce::AudioBuffer<float> buffer (numChannels, blockSize);
    juce::MidiBuffer midi;
    juce::Random random (1);

    // Let the set-up fades settle so the measured blocks are steady-state.
    for (int i = 0; i < 200; ++i)
    {
        for (int c = 0; c < numChannels; ++c)
            for (int n = 0; n < blockSize; ++n)
                buffer.setSample (c, n, random.nextFloat() * 0.5f - 0.25f);
        processor.processBlock (buffer, midi);
    }

    juce::AudioBuffer<float> input (numChannels, blockSize);
    for (int c = 0; c < numChannels; ++c)
        for (int n = 0; n < blockSize; ++n)
            input.setSample (c, n, random.nextFloat() * 0.5f - 0.25f);

    for (auto _ : state)
    {
        buffer.makeCopyOf (input, true);
        processor.processBlock (buffer, midi);
        benchmark::DoNotOptimize (buffer.getReadPointer (0));
    }

    const auto samples = static_cast<double> (state.iterations()) * blockSize;
    // Shown with SI prefixes: "63n" is 63 ns per sample and channel, "166/s" is 166 times real time.
    state.counters["per_sample_per_channel"] = benchmark::Counter (samples * numChannels, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["realtime"] = benchmark::Counter (samples / sampleRate, benchmark::Counter::kIsRate);
}
} // namespace

BENCHMARK (processPhaser)->ArgNames ({ "block", "hq", "channels" })->ArgsProduct ({ { 64, 512 }, { 0, 1 }, { 1, 2 } })->Unit (benchmark::kMicrosecond);

BENCHMARK_MAIN();
