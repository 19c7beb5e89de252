/*
 * Loads the plug-in's VST3 bundle as a host would, and reads or rewrites the state it saves.
 * Loading goes from the bundle path through its descriptions to an instance, which can then be
 * prepared just as makeReference() prepares the in-process processor. The state functions unpack
 * the plug-in's own XML from the wrapper's XML around it. Two further functions step the message
 * queue by hand. Failures to load are reported to the running test and come back as null, so
 * callers have to check.
 */
#include "HostedVst3.h"

#include <gtest/gtest.h>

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
    // The package test points the same host at an installed bundle.
    const auto chosen = juce::SystemStats::getEnvironmentVariable ("VORTIQ_VST3_BUNDLE", {});
    // A variable that is set but empty counts as unset, and the path fixed at build time is used.
    return juce::File (chosen.isNotEmpty() ? chosen : juce::String (VORTIQ_VST3_BUNDLE));
}

juce::OwnedArray<juce::PluginDescription> describeBundle()
{
    juce::VST3PluginFormat format;
    juce::OwnedArray<juce::PluginDescription> types;
    format.findAllTypesForFile (types, vst3Bundle().getFullPathName());
    return types;
}

std::unique_ptr<juce::AudioPluginInstance> loadVst3 (double sampleRate, int blockSize, int numChannels)
{
    auto types = describeBundle();
    if (types.isEmpty())
    {
        // ADD_FAILURE marks the test as failed but does not leave it, so the null result has to
        // stop the caller.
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

    // A refused layout fails the test, yet the instance is still returned with the layout it kept.
    if (! setMainLayout (*instance, numChannels))
        ADD_FAILURE() << "layout with " << numChannels << " channels refused";

    return instance;
}

std::unique_ptr<juce::AudioPluginInstance> loadPreparedVst3 (double sampleRate, int blockSize, int numChannels)
{
    auto instance = loadVst3 (sampleRate, blockSize, numChannels);
    if (instance == nullptr)
        return {};

    // The same steps in the same order as for the reference, silent block included, so both have
    // processed equally much before a comparison.
    instance->setRateAndBufferSizeDetails (sampleRate, blockSize);
    instance->prepareToPlay (sampleRate, blockSize);
    processSilentBlock (*instance, blockSize);
    return instance;
}

// The state has two layers. The wrapper's XML holds an IComponent element whose text is the
// plug-in's own state in base64, and that again is XML in JUCE's binary form. The result is null
// if either layer is missing or unreadable.
std::unique_ptr<juce::XmlElement> pluginStateElement (juce::AudioProcessor& plugin)
{
    juce::MemoryBlock hostState;
    plugin.getStateInformation (hostState);
    const auto hostXml = juce::AudioProcessor::getXmlFromBinary (hostState.getData(), static_cast<int> (hostState.getSize()));
    const auto* componentElement = hostXml != nullptr ? hostXml->getChildByName ("IComponent") : nullptr;
    if (componentElement == nullptr)
        return {};

    juce::MemoryBlock component;
    component.fromBase64Encoding (componentElement->getAllSubText());
    return juce::AudioProcessor::getXmlFromBinary (component.getData(), static_cast<int> (component.getSize()));
}

bool restoreWithAttributes (juce::AudioProcessor& plugin, const juce::NamedValueSet& attributes)
{
    juce::MemoryBlock hostState;
    plugin.getStateInformation (hostState);
    const auto hostXml = juce::AudioProcessor::getXmlFromBinary (hostState.getData(), static_cast<int> (hostState.getSize()));
    // This points into hostXml, which therefore has to live until the changed state is written
    // out.
    auto* component = hostXml != nullptr ? hostXml->getChildByName ("IComponent") : nullptr;
    auto element = pluginStateElement (plugin);
    if (component == nullptr || element == nullptr)
        return false;

    // Attributes named here are added or replaced; all others keep the values the plug-in has just
    // saved.
    for (const auto& attribute : attributes)
        element->setAttribute (attribute.name, attribute.value.toString());
    juce::MemoryBlock blob;
    juce::AudioProcessor::copyXmlToBinary (*element, blob);
    // The old text has to go first, because addTextElement appends and two encodings would run
    // together.
    component->deleteAllTextElements();
    // JUCE's own base64 form, with the size in front, which fromBase64Encoding expects when the
    // state is read.
    component->addTextElement (blob.toBase64Encoding());

    juce::AudioProcessor::copyXmlToBinary (*hostXml, hostState);
    plugin.setStateInformation (hostState.getData(), static_cast<int> (hostState.getSize()));
    // True says that the state was handed over, not that the plug-in accepted it.
    return true;
}

juce::String presetNameOfANewInstance()
{
    auto plugin = loadPreparedVst3 (48000.0, 512);
    if (plugin == nullptr)
        return "(not loaded)";

    // The texts in brackets keep a failed load or an unreadable state apart from a real name; a
    // state without the attribute gives an empty text.
    const auto state = pluginStateElement (*plugin);
    return state != nullptr ? state->getStringAttribute ("presetName") : "(no state)";
}

ParameterValues valuesInPluginState (juce::AudioProcessor& plugin)
{
    ParameterValues values;
    // NaN equals nothing, so a key missing from the state fails a comparison instead of passing as
    // 0.
    values.fill (std::numeric_limits<float>::quiet_NaN());

    const auto element = pluginStateElement (plugin);
    if (element == nullptr)
        return values;

    // The order is that of the parameter positions, for example OutputGain at 6, and the eight
    // names match the size of ParameterValues.
    const char* keys[] = { "HQ", "Power", "Speed", "Sync", "Vintage", "InputGain", "OutputGain", "Mix" };
    for (size_t i = 0; i < values.size(); ++i)
        if (element->hasAttribute (keys[i]))
            values[i] = static_cast<float> (element->getDoubleAttribute (keys[i]));

    return values;
}

bool dispatchMessagesUntil (const std::function<bool()>& condition)
{
    // On an idle queue each attempt sleeps for at least 1 ms, so the wait lasts 5 seconds or more;
    // on a busy one the attempts are used up sooner.
    for (int attempt = 0; attempt < 5000; ++attempt)
    {
        if (condition())
            return true;

        if (! juce::dispatchNextMessageOnSystemQueue (true))
            juce::Thread::sleep (1);
    }

    // Asked once more, since the last message may have made it true.
    return condition();
}

void dispatchPendingMessages()
{
    // An empty queue does not end the loop, so messages that other threads post during these 50
    // attempts are still handled.
    for (int attempt = 0; attempt < 50; ++attempt)
        if (! juce::dispatchNextMessageOnSystemQueue (true))
            juce::Thread::sleep (1);
}

} // namespace host_support
