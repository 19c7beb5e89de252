#pragma once

#include "HostSupport.h"

#include <functional>

/** A small VST3 host on JUCE's own hosting code, loading the bundle the build produced. */
namespace host_support
{
/** The build's bundle, or the one VORTIQ_VST3_BUNDLE names. */
juce::File vst3Bundle();

/** Every plug-in class the bundle's factory publishes. */
juce::OwnedArray<juce::PluginDescription> describeBundle();

/** A fresh instance with the given main-bus layout, not yet prepared. */
std::unique_ptr<juce::AudioPluginInstance> loadVst3 (double sampleRate, int blockSize, int numChannels = 2);

/** A fresh instance with the given main-bus layout, prepared the way a host prepares it and
    run for one silent block, so that the wrapper has delivered what the prepare announced.
    Setting values before that first block is a case of its own (see Vst3HostValues). */
std::unique_ptr<juce::AudioPluginInstance> loadPreparedVst3 (double sampleRate, int blockSize, int numChannels = 2);

/** The plug-in's own state element, unwrapped from the state it hands the host; null if
    that cannot be read. */
std::unique_ptr<juce::XmlElement> pluginStateElement (juce::AudioProcessor& plugin);

/** Restores the plug-in's own state with these attributes changed, as reopening a project
    that holds them does. False if the state could not be read. */
bool restoreWithAttributes (juce::AudioProcessor& plugin, const juce::NamedValueSet& attributes);

/** The preset name a new, prepared instance reports in its state, or a text in brackets saying
    why there is none. */
juce::String presetNameOfANewInstance();

/** The values the plug-in itself holds, read from the state it hands the host (the host's
    own parameter cache may show something else). NaN where a value is missing. */
ParameterValues valuesInPluginState (juce::AudioProcessor& plugin);

/** Runs the host's message loop until the condition holds or a generous limit passes; the
    plug-in reports some changes, such as its latency, through messages. */
bool dispatchMessagesUntil (const std::function<bool()>& condition);

/** Gives messages already on their way a short while to arrive and be handled. */
void dispatchPendingMessages();
} // namespace host_support
