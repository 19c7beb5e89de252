// vortiq-make-presets: writes the factory presets through the plug-in's own preset writer, so
// the files in the repo are exactly what the editor's save command would produce.
// usage: vortiq-make-presets OUTPUT_FOLDER

#include "FactoryPresets.h"

#include "processor/VortiqAudioProcessor.h"

#include <iostream>

namespace
{
void setNatural (HV_NewFloatParameter& parameter, float naturalValue)
{
    parameter.setValueNotifyingHost (parameter.range.convertTo0to1 (naturalValue));
}

void apply (VortiqAudioProcessor& processor, const FactoryPreset& preset)
{
    setNatural (*processor.hqParam, preset.hq ? 1.0f : 0.0f);
    setNatural (*processor.powerParam, preset.power ? 1.0f : 0.0f);
    setNatural (*processor.speedParam, preset.speedPercent);
    setNatural (*processor.syncParam, preset.sync ? 1.0f : 0.0f);
    setNatural (*processor.vintageParam, preset.vintage ? 1.0f : 0.0f);
    setNatural (*processor.inputGainParam, preset.inputGainDb);
    setNatural (*processor.outputGainParam, preset.outputGainDb);
    setNatural (*processor.mixParam, preset.mixPercent);
}
} // namespace

int main (int argc, char* argv[])
{
    if (argc != 2)
    {
        std::cerr << "usage: vortiq-make-presets OUTPUT_FOLDER" << std::endl;
        return 1;
    }

    const auto output = juce::File::getCurrentWorkingDirectory().getChildFile (juce::String::fromUTF8 (argv[1]));
    VortiqAudioProcessor processor;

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
    }
    return 0;
}
