#pragma once

#include <juce_core/juce_core.h>

/** The factory presets as the host's program list. A project stores its program as a place in
    this list, so a new factory preset goes at the end, never in between. */
namespace FactoryPrograms
{
int count() noexcept;

/** "Classic: Slow Deep Sweep": the bank without its number, so the banks tell apart in a
    host's flat list. Empty outside the list. */
juce::String name (int index);

/** The preset file's text as shipped, or nothing outside the list. */
juce::MemoryBlock presetText (int index);

/** The program whose preset lies at PATH in the presets tree, or -1. */
int indexOfFile (const juce::String& presetsPath, const juce::String& path);

/** The program of the preset so named, or -1: factory preset names are unique. */
int indexOfPreset (const juce::String& presetName);
} // namespace FactoryPrograms
