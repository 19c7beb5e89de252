#pragma once

#include <juce_core/juce_core.h>

#include <utility>
#include <vector>

/** The factory presets as LV2 hosts list them: one pset:Preset each, in a bank per folder,
    with its port values and, as a state property the plug-in reads, the text of its preset
    file, so an open editor learns the preset's name. */
namespace Lv2Presets
{
struct Preset
{
    juce::String bank; // the folder, as the editor's preset menu shows it
    juce::String name;
    std::vector<std::pair<juce::String, float>> ports; // symbol, value as the port takes it
    juce::String presetFileText;
};

/** The bundle's presets file. */
juce::String presetsFile (const std::vector<Preset>& presets);

/** The part of the bundle's manifest through which hosts find the presets. */
juce::String manifestEntries (const std::vector<Preset>& presets);

/** The preset's URI, under the plug-in's. Hosts keep it in their projects, so it is made of the
    bank's and the preset's names rather than positions: a preset added later moves no other. */
juce::String presetUri (const Preset& preset);

/** The names of the files written into the bundle's folder of generated metadata. */
constexpr const char* presetsFileName = "presets.ttl";
constexpr const char* manifestEntriesFileName = "manifest-entries.ttl";
} // namespace Lv2Presets
