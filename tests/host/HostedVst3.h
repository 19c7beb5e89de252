#pragma once

#include "processor/VortiqAudioProcessor.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <memory>

/** A small VST3 host on JUCE's own hosting code, loading the bundle the build produced. */
namespace host_support
{
using ParameterValues = std::array<float, 8>;

inline constexpr ParameterValues defaultValues{0.0f, 1.0f, 0.5f, 0.0f, 0.0f, 0.5f, 0.5f, 1.0f};

juce::File vst3Bundle();

/** Every plug-in class the bundle's factory publishes. */
juce::OwnedArray<juce::PluginDescription> describeBundle();

/** A fresh instance with the given main-bus layout, not yet prepared. */
std::unique_ptr<juce::AudioPluginInstance> loadVst3 (double sampleRate, int blockSize, int numChannels = 2);

/** A fresh instance with the given main-bus layout, prepared the way a host prepares it and
    run for one silent block, so that the wrapper has delivered what the prepare announced.
    Setting values before that first block is a case of its own (see Vst3HostValues). */
std::unique_ptr<juce::AudioPluginInstance> loadPreparedVst3 (double sampleRate, int blockSize, int numChannels = 2);

/** The in-process processor, prepared and run with the same calls. */
std::unique_ptr<VortiqAudioProcessor> makeReference (double sampleRate, int blockSize, int numChannels = 2);

bool setMainLayout (juce::AudioProcessor& processor, int numChannels);

/** The plug-in's own parameters, without the host bypass the VST3 wrapper appends. */
juce::Array<juce::AudioProcessorParameter*> pluginParameters (juce::AudioProcessor& processor);

/** Sets a value the way the VST3 wrapper forwards a host change: only when it differs. */
void setParameter (juce::AudioProcessor& processor, int index, float value);
void setParameters (juce::AudioProcessor& processor, const ParameterValues& values);

/** The values the plug-in itself holds, read from the state it hands the host (the host's
    own parameter cache may show something else). NaN where a value is missing. */
ParameterValues valuesInPluginState (juce::AudioProcessor& plugin);

void processSilentBlock (juce::AudioProcessor& processor, int blockSize);

void processInBlocks (juce::AudioProcessor& processor, juce::AudioBuffer<float>& buffer, int blockSize);

/** Runs the host's message loop until the condition holds or a generous limit passes; the
    plug-in reports some changes, such as its latency, through messages. */
bool dispatchMessagesUntil (const std::function<bool()>& condition);

/** Gives messages already on their way a short while to arrive and be handled. */
void dispatchPendingMessages();

/** Names parameterised cases after their own `name` field. */
struct NamedCase
{
    template <typename Param>
    std::string operator() (const ::testing::TestParamInfo<Param>& paramInfo) const
    {
        return paramInfo.param.name;
    }
};

/** Stereo music-like material: two detuned tones plus noise, different in each channel. */
juce::AudioBuffer<float> makeTestSignal (int numChannels, int numSamples, double sampleRate, juce::int64 seed = 7);
} // namespace host_support
