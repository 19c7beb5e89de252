#pragma once

#include <juce_core/juce_core.h>

/** The factory presets as VST3 preset files (".vstpreset"), for the preset browsers of hosts
    that look for files rather than a program list. */
namespace Vst3Presets
{
/** The processor component's class ID as the VST3 wrapper derives it from the manufacturer
    and plug-in codes, in the text form a preset file's header holds. */
juce::String classId();

/** A preset file around a component state: header, the state as the component's chunk, and
    the chunk list, in the layout VST3 hosts read. */
juce::MemoryBlock presetFile (const juce::MemoryBlock& componentState);

/** "Classic - Slow Deep Sweep.vstpreset": bank and name in one flat folder, since some hosts
    look into no sub-folder. */
juce::String fileName (const juce::String& folder, const juce::String& name);
} // namespace Vst3Presets
