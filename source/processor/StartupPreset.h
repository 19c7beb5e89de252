#pragma once

#include <juce_core/juce_core.h>

/** The preset applied when an instance is created. */
namespace StartupPreset
{
constexpr const char* name = "00 - INIT";

/** Looks in each immediate sub-folder of the presets folder (not deeper, not the folder
    itself) for a ".hvp" file named "00 - INIT"; returns the first found, or no file. */
juce::File find (const juce::String& presetsPath);
} // namespace StartupPreset
