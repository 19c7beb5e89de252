#pragma once

#include "processor/VortiqAudioProcessor.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <gtest/gtest.h>

#include <array>
#include <memory>

/** What every host test needs besides a host: the in-process processor as the reference,
    parameter access by index on any processor, block-wise processing and a test signal. */
namespace host_support
{
using ParameterValues = std::array<float, 8>;

inline constexpr ParameterValues defaultValues{ 0.0f, 1.0f, 0.5f, 0.0f, 0.0f, 0.5f, 0.5f, 1.0f };

/** The in-process processor, prepared and run for one silent block, as the hosted plug-in is. */
std::unique_ptr<VortiqAudioProcessor> makeReference (double sampleRate, int blockSize, int numChannels = 2);

bool setMainLayout (juce::AudioProcessor& processor, int numChannels);

/** The VST3 wrapper's parameter that serves the program list ('prst'), as a hosted ID. */
constexpr juce::uint32 programChangeParameterId = 0x70727374;
bool isProgramChange (const juce::AudioProcessorParameter& parameter);

/** The plug-in's own parameters, without the host bypass and the program change the VST3
    wrapper appends. */
juce::Array<juce::AudioProcessorParameter*> pluginParameters (juce::AudioProcessor& processor);

/** Sets a value the way the VST3 wrapper forwards a host change: only when it differs. */
void setParameter (juce::AudioProcessor& processor, int index, float value);
void setParameters (juce::AudioProcessor& processor, const ParameterValues& values);

void processSilentBlock (juce::AudioProcessor& processor, int blockSize);

void processInBlocks (juce::AudioProcessor& processor, juce::AudioBuffer<float>& buffer, int blockSize);

/** Stereo music-like material: two detuned tones plus noise, different in each channel. */
juce::AudioBuffer<float> makeTestSignal (int numChannels, int numSamples, double sampleRate, juce::int64 seed = 7);

/** Names parameterised cases after their own `name` field. */
struct NamedCase
{
    template <typename Param>
    std::string operator() (const ::testing::TestParamInfo<Param>& paramInfo) const
    {
        return paramInfo.param.name;
    }
};
} // namespace host_support
