#include "PresetFolders.h"

namespace host_support
{
juce::File factoryPresetsFolder()
{
    return juce::File::getSpecialLocation (juce::File::commonDocumentsDirectory).getChildFile ("Halvane\\Presets\\Vortiq");
}

// The machine-wide folder where Windows hosts look for VST3 preset files.
juce::File vst3PresetFilesFolder()
{
    return juce::File::getSpecialLocation (juce::File::commonApplicationDataDirectory).getChildFile ("VST3 Presets\\Halvane\\Vortiq");
}
} // namespace host_support
