#pragma once

#include <juce_core/juce_core.h>

/** Where a suite finds the factory presets and the VST3 preset files it compares the plug-in
    with: the source tree's, or those an installer put in place. */
namespace host_support
{
juce::File factoryPresetsFolder();
juce::File vst3PresetFilesFolder();
} // namespace host_support
