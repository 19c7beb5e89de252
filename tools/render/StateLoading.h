#pragma once

#include "processor/VortiqAudioProcessor.h"

/** Applies a preset file or a host state blob through the processor's own entry points, after
    checking it first so that a bad file gets a clear message instead of being silently ignored
    as a host would. Returns the one-line error, or an empty string on success. */
juce::String applyPresetFile (VortiqAudioProcessor& processor, const juce::File& file);
juce::String applyStateFile (VortiqAudioProcessor& processor, const juce::File& file);
