#include "StartupPreset.h"

#include "XmlInput.h"

namespace StartupPreset
{
juce::File find (const juce::String& presetsPath)
{
    const auto endsWithSeparator = presetsPath.endsWithChar ('/') || presetsPath.endsWithChar (juce::File::getSeparatorChar());
    const auto folder = XmlInput::fileForPath (endsWithSeparator ? presetsPath : presetsPath + juce::File::getSeparatorString());
    if (! folder.isDirectory())
        return {};

    // Sorted, so the same preset wins on every file system when several folders hold one.
    auto subFolders = folder.findChildFiles (juce::File::findDirectories, false);
    subFolders.sort();

    for (const auto& subFolder : subFolders)
        for (const auto& file : subFolder.findChildFiles (juce::File::findFiles, false, "*.hvp"))
            if (file.getFileNameWithoutExtension() == name)
                return file;

    return {};
}
} // namespace StartupPreset
