// vortiq-make-presets: writes the factory presets through the plug-in's own preset writer, so
// the files in the repo are exactly what the editor's save command would produce, and the same
// presets for the LV2 bundle and as VST3 preset files, so that hosts list what the editor lists.
// usage: vortiq-make-presets PRESETS_FOLDER LV2_FOLDER VST3_FOLDER

#include "FactoryPresets.h"
#include "Lv2Presets.h"
#include "Vst3Presets.h"

#include "processor/VortiqAudioProcessor.h"

#include <iostream>
#include <set>

namespace
{
void apply (VortiqAudioProcessor& processor, const FactoryPreset& preset)
{
    const auto values = naturalValues (preset);
    for (auto* p : processor.getParameters())
    {
        auto& parameter = *static_cast<HV_NewFloatParameter*> (p);
        parameter.setValueNotifyingHost (parameter.range.convertTo0to1 (values[static_cast<size_t> (parameter.getParameterIndex())]));
    }
}

// The ports are named after the parameters' IDs and take the same natural values the
// parameters were set from, so a host that sets them lands on the preset file's values.
Lv2Presets::Preset lv2Preset (VortiqAudioProcessor& processor, const FactoryPreset& preset, const juce::File& presetFile)
{
    Lv2Presets::Preset result{ preset.folder, preset.name, {}, presetFile.loadFileAsString() };
    const auto values = naturalValues (preset);

    for (auto* p : processor.getParameters())
    {
        const auto& parameter = *static_cast<HV_NewFloatParameter*> (p);
        result.ports.emplace_back (parameter.paramID, values[static_cast<size_t> (parameter.getParameterIndex())]);
    }
    return result;
}

bool writeLv2Presets (const std::vector<Lv2Presets::Preset>& presets, const juce::File& folder)
{
    std::set<juce::String> uris;
    for (const auto& preset : presets)
        if (! uris.insert (Lv2Presets::presetUri (preset)).second)
        {
            std::cerr << "vortiq-make-presets: two presets would share the LV2 URI " << Lv2Presets::presetUri (preset) << std::endl;
            return false;
        }

    const auto write = [&folder] (const char* name, const juce::String& text)
    {
        const auto file = folder.getChildFile (name);
        if (! file.replaceWithText (text, false, false, "\n"))
        {
            std::cerr << "vortiq-make-presets: cannot write " << file.getFullPathName() << std::endl;
            return false;
        }
        std::cout << file.getFullPathName() << std::endl;
        return true;
    };

    return folder.createDirectory() && write (Lv2Presets::presetsFileName, Lv2Presets::presetsFile (presets)) && write (Lv2Presets::manifestEntriesFileName, Lv2Presets::manifestEntries (presets));
}
// What a host hands the component when it loads the file: the preset file's own text.
bool writeVst3Preset (const FactoryPreset& preset, const juce::File& presetFile, const juce::File& folder)
{
    juce::MemoryBlock text;
    const auto file = folder.getChildFile (Vst3Presets::fileName (preset.folder, preset.name));

    if (presetFile.loadFileAsData (text) && folder.createDirectory())
    {
        const auto bytes = Vst3Presets::presetFile (text);
        if (file.replaceWithData (bytes.getData(), bytes.getSize()))
        {
            std::cout << file.getFullPathName() << std::endl;
            return true;
        }
    }

    std::cerr << "vortiq-make-presets: cannot write " << file.getFullPathName() << std::endl;
    return false;
}
} // namespace

int main (int argc, char* argv[])
{
    if (argc != 4)
    {
        std::cerr << "usage: vortiq-make-presets PRESETS_FOLDER LV2_FOLDER VST3_FOLDER" << std::endl;
        return 1;
    }

    const auto here = juce::File::getCurrentWorkingDirectory();
    const auto output = here.getChildFile (juce::String::fromUTF8 (argv[1]));
    const auto lv2Output = here.getChildFile (juce::String::fromUTF8 (argv[2]));
    const auto vst3Output = here.getChildFile (juce::String::fromUTF8 (argv[3]));
    VortiqAudioProcessor processor;
    std::vector<Lv2Presets::Preset> lv2Presets;

    for (const auto& preset : factoryPresets())
    {
        const auto folder = output.getChildFile (preset.folder);
        const auto file = folder.getChildFile (juce::String (preset.name) + ".hvp");

        apply (processor, preset);
        if (! folder.createDirectory() || ! processor.savePresetFile (file))
        {
            std::cerr << "vortiq-make-presets: cannot write " << file.getFullPathName() << std::endl;
            return 1;
        }
        std::cout << file.getFullPathName() << std::endl;
        lv2Presets.push_back (lv2Preset (processor, preset, file));

        if (! writeVst3Preset (preset, file, vst3Output))
            return 1;
    }

    return writeLv2Presets (lv2Presets, lv2Output) ? 0 : 1;
}
