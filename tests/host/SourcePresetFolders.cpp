/*
 * Resolves both preset folders inside the source tree that VORTIQ_SOURCE_DIR names at compile
 * time.
 */
#include "PresetFolders.h"

namespace host_support
{
juce::File factoryPresetsFolder()
{
    return juce::File (VORTIQ_SOURCE_DIR).getChildFile ("presets");
}

juce::File vst3PresetFilesFolder()
{
    return juce::File (VORTIQ_SOURCE_DIR).getChildFile ("formats/vst3/presets");
}
} // namespace host_support
