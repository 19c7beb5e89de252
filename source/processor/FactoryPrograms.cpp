#include "FactoryPrograms.h"

#include "FactoryPresetData.h"

#include <array>

namespace FactoryPrograms
{
namespace
{
struct Program
{
    const char* folder;
    const char* preset;
};

// In the order of the pedal's preset menu when the list was made; a later preset is appended.
constexpr std::array<Program, 20> programs{ {
    { "01 Classic", "00 - INIT" },
    { "01 Classic", "Fast Vibrato" },
    { "01 Classic", "Gentle Swirl" },
    { "01 Classic", "Rotary Rush" },
    { "01 Classic", "Slow Deep Sweep" },
    { "02 Vintage", "Vintage Fast" },
    { "02 Vintage", "Vintage Medium" },
    { "02 Vintage", "Vintage Slow" },
    { "03 Synced", "Sync Eighth Notes" },
    { "03 Synced", "Sync Quarter Notes" },
    { "03 Synced", "Sync Sixteenth Flutter" },
    { "03 Synced", "Sync Two Bar Drift" },
    { "03 Synced", "Sync Whole Bar" },
    { "04 Parallel", "Parallel Wash" },
    { "04 Parallel", "Subtle Shimmer" },
    { "04 Parallel", "Touch of Motion" },
    { "05 Drive and HQ", "HQ Deep Sweep" },
    { "05 Drive and HQ", "HQ Hot Drive" },
    { "05 Drive and HQ", "HQ Vintage Glow" },
    { "05 Drive and HQ", "Hot Input" },
} };

bool inList (int index) noexcept
{
    return juce::isPositiveAndBelow (index, count());
}
} // namespace

int count() noexcept
{
    return static_cast<int> (programs.size());
}

juce::String name (int index)
{
    if (! inList (index))
        return {};

    const auto& program = programs[static_cast<size_t> (index)];
    return juce::String (program.folder).fromFirstOccurrenceOf (" ", false, false) + ": " + program.preset;
}

juce::MemoryBlock presetText (int index)
{
    if (! inList (index))
        return {};

    const auto fileName = juce::String (programs[static_cast<size_t> (index)].preset) + ".hvp";

    for (int i = 0; i < FactoryPresetData::namedResourceListSize; ++i)
        if (fileName == FactoryPresetData::originalFilenames[i])
        {
            int size = 0;
            const auto* data = FactoryPresetData::getNamedResource (FactoryPresetData::namedResourceList[i], size);
            return { data, static_cast<size_t> (size) };
        }

    return {};
}

int indexOfFile (const juce::String& presetsPath, const juce::String& path)
{
    const juce::File file (path);
    const auto folder = file.getParentDirectory();

    if (! juce::File::isAbsolutePath (presetsPath) || folder.getParentDirectory() != juce::File (presetsPath))
        return -1;

    for (int i = 0; i < count(); ++i)
    {
        const auto& program = programs[static_cast<size_t> (i)];
        if (folder.getFileName() == program.folder && file.getFileName() == juce::String (program.preset) + ".hvp")
            return i;
    }

    return -1;
}

int indexOfPreset (const juce::String& presetName)
{
    for (int i = 0; i < count(); ++i)
        if (presetName == programs[static_cast<size_t> (i)].preset)
            return i;

    return -1;
}
} // namespace FactoryPrograms
