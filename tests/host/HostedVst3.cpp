#include "HostedVst3.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace juce
{
// The message loop's single-step dispatcher; JUCE's own plug-in wrappers declare it the same way.
bool dispatchNextMessageOnSystemQueue (bool returnIfNoPendingMessages);
} // namespace juce

namespace host_support
{
juce::File vst3Bundle()
{
    return juce::File (VORTIQ_VST3_BUNDLE);
}

juce::OwnedArray<juce::PluginDescription> describeBundle()
{
    juce::VST3PluginFormat format;
    juce::OwnedArray<juce::PluginDescription> types;
    format.findAllTypesForFile (types, vst3Bundle().getFullPathName());
    return types;
}

bool setMainLayout (juce::AudioProcessor& processor, int numChannels)
{
    const auto set = numChannels == 1 ? juce::AudioChannelSet::mono() : juce::AudioChannelSet::stereo();
    juce::AudioProcessor::BusesLayout layout;
    layout.inputBuses.add (set);
    layout.outputBuses.add (set);
    return processor.setBusesLayout (layout);
}

std::unique_ptr<juce::AudioPluginInstance> loadVst3 (double sampleRate, int blockSize, int numChannels)
{
    auto types = describeBundle();
    if (types.isEmpty())
    {
        ADD_FAILURE() << "no plug-in found in " << vst3Bundle().getFullPathName();
        return {};
    }

    juce::VST3PluginFormat format;
    juce::String error;
    auto instance = format.createInstanceFromDescription (*types[0], sampleRate, blockSize, error);
    if (instance == nullptr)
    {
        ADD_FAILURE() << "instantiation failed: " << error;
        return {};
    }

    if (! setMainLayout (*instance, numChannels))
        ADD_FAILURE() << "layout with " << numChannels << " channels refused";

    return instance;
}

std::unique_ptr<juce::AudioPluginInstance> loadPreparedVst3 (double sampleRate, int blockSize, int numChannels)
{
    auto instance = loadVst3 (sampleRate, blockSize, numChannels);
    if (instance == nullptr)
        return {};

    instance->setRateAndBufferSizeDetails (sampleRate, blockSize);
    instance->prepareToPlay (sampleRate, blockSize);
    processSilentBlock (*instance, blockSize);
    return instance;
}

std::unique_ptr<VortiqAudioProcessor> makeReference (double sampleRate, int blockSize, int numChannels)
{
    auto processor = std::make_unique<VortiqAudioProcessor>();
    setMainLayout (*processor, numChannels);
    processor->setRateAndBufferSizeDetails (sampleRate, blockSize);
    processor->prepareToPlay (sampleRate, blockSize);
    processSilentBlock (*processor, blockSize);
    return processor;
}

juce::Array<juce::AudioProcessorParameter*> pluginParameters (juce::AudioProcessor& processor)
{
    juce::Array<juce::AudioProcessorParameter*> result;
    for (auto* parameter : processor.getParameters())
        if (parameter != processor.getBypassParameter())
            result.add (parameter);
    return result;
}

void setParameter (juce::AudioProcessor& processor, int index, float value)
{
    auto* parameter = pluginParameters (processor)[index];
    if (parameter != nullptr && parameter->getValue() != value)
        parameter->setValueNotifyingHost (value);
}

void setParameters (juce::AudioProcessor& processor, const ParameterValues& values)
{
    for (int i = 0; i < static_cast<int> (values.size()); ++i)
        setParameter (processor, i, values[static_cast<size_t> (i)]);
}

ParameterValues valuesInPluginState (juce::AudioProcessor& plugin)
{
    ParameterValues values;
    values.fill (std::numeric_limits<float>::quiet_NaN());

    juce::MemoryBlock hostState;
    plugin.getStateInformation (hostState);
    const auto hostXml = juce::AudioProcessor::getXmlFromBinary (hostState.getData(), static_cast<int> (hostState.getSize()));
    const auto* componentElement = hostXml != nullptr ? hostXml->getChildByName ("IComponent") : nullptr;
    if (componentElement == nullptr)
        return values;

    juce::MemoryBlock component;
    component.fromBase64Encoding (componentElement->getAllSubText());
    const auto element = juce::AudioProcessor::getXmlFromBinary (component.getData(), static_cast<int> (component.getSize()));
    if (element == nullptr)
        return values;

    const char* keys[] = {"HQ", "Power", "Speed", "Sync", "Vintage", "InputGain", "OutputGain", "Mix"};
    for (size_t i = 0; i < values.size(); ++i)
        if (element->hasAttribute (keys[i]))
            values[i] = static_cast<float> (element->getDoubleAttribute (keys[i]));

    return values;
}

void processSilentBlock (juce::AudioProcessor& processor, int blockSize)
{
    juce::AudioBuffer<float> buffer (juce::jmax (processor.getTotalNumInputChannels(), processor.getTotalNumOutputChannels()), blockSize);
    buffer.clear();
    juce::MidiBuffer midi;
    processor.processBlock (buffer, midi);
}

void processInBlocks (juce::AudioProcessor& processor, juce::AudioBuffer<float>& buffer, int blockSize)
{
    juce::MidiBuffer midi;
    for (int start = 0; start < buffer.getNumSamples(); start += blockSize)
    {
        const int n = juce::jmin (blockSize, buffer.getNumSamples() - start);
        juce::AudioBuffer<float> view (buffer.getArrayOfWritePointers(), buffer.getNumChannels(), start, n);
        processor.processBlock (view, midi);
    }
}

bool dispatchMessagesUntil (const std::function<bool()>& condition)
{
    for (int attempt = 0; attempt < 5000; ++attempt)
    {
        if (condition())
            return true;

        if (! juce::dispatchNextMessageOnSystemQueue (true))
            juce::Thread::sleep (1);
    }

    return condition();
}

void dispatchPendingMessages()
{
    for (int attempt = 0; attempt < 50; ++attempt)
        if (! juce::dispatchNextMessageOnSystemQueue (true))
            juce::Thread::sleep (1);
}

juce::AudioBuffer<float> makeTestSignal (int numChannels, int numSamples, double sampleRate, juce::int64 seed)
{
    juce::AudioBuffer<float> buffer (numChannels, numSamples);
    juce::Random random (seed);
    const double twoPi = juce::MathConstants<double>::twoPi;

    for (int c = 0; c < numChannels; ++c)
    {
        const double f1 = 220.0 * (1.0 + 0.01 * c), f2 = 1375.0 - 40.0 * c;
        for (int n = 0; n < numSamples; ++n)
        {
            const double t = n / sampleRate;
            const double tone = 0.3 * std::sin (twoPi * f1 * t) + 0.15 * std::sin (twoPi * f2 * t);
            buffer.setSample (c, n, static_cast<float> (tone) + 0.1f * (random.nextFloat() * 2.0f - 1.0f));
        }
    }

    return buffer;
}
} // namespace host_support
