// The settings file is shared by every instance on the machine and may be damaged in any way:
// loading it must never crash, and a file that cannot be read is kept, never lost.

#include "FuzzChecks.h"

#include "processor/PluginSettings.h"
#include "processor/XmlInput.h"

#include <algorithm>
#include <cstring>
#include <string>

#include <cstdlib>

namespace
{
/** A private root folder, removed when the fuzzer exits. */
struct FuzzRoot
{
    FuzzRoot()
    {
        folder.createDirectory();
        ::setenv (PluginSettings::rootFolderVariable, folder.getFullPathName().toRawUTF8(), 1);
    }

    ~FuzzRoot()
    {
        folder.deleteRecursively();
    }

    const juce::File folder = juce::File::getSpecialLocation (juce::File::tempDirectory).getNonexistentChildFile ("vortiq-fuzz-root", {}, false);
};

const juce::File& rootFolder()
{
    static const FuzzRoot root;
    return root.folder;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size)
{
    // A settingsPath from the input would make saveSettings write wherever it points; the
    // attribute is a plain string and is read like the other paths.
    static const std::string attribute = "settingsPath";
    if (std::search (data, data + size, attribute.begin(), attribute.end()) != data + size)
        return 0;

    const auto settingsFolder = rootFolder().getChildFile ("Halvane/Settings");
    settingsFolder.deleteRecursively();
    settingsFolder.createDirectory();
    const auto file = settingsFolder.getChildFile ("Vortiq.hvs");
    if (size > 0)
        file.replaceWithData (data, size);
    else
        file.create();

    const bool unreadable = XmlInput::readFile (file).element == nullptr;

    PluginSettings settings ("Vortiq", 3);
    settings.loadSettings();

    // A file that cannot be read is kept, byte for byte, beside its place.
    if (unreadable)
    {
        juce::MemoryBlock backup;
        fuzz_checks::require (settingsFolder.getChildFile ("Vortiq.hvs.broken").loadFileAsData (backup));
        fuzz_checks::require (backup.getSize() == size && (size == 0 || std::memcmp (backup.getData(), data, size) == 0));
    }

    settings.saveSettings();
    return 0;
}
