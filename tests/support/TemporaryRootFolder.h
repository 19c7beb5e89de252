#pragma once

#include "EnvironmentVariables.h"
#include "processor/PluginSettings.h"

#include <juce_core/juce_core.h>

namespace testing_support
{
/** Points the plug-in's root folder at a fresh, empty temporary folder for the lifetime of the
    object, then restores the previous root and removes the folder. */
class ScopedRootFolder
{
public:
    ScopedRootFolder() :
        previous (juce::SystemStats::getEnvironmentVariable (PluginSettings::rootFolderVariable, {})),
        // A random name: test runs of other builds share the temporary folder, and a name that is
        // merely free now can be taken by one of them before it is created.
        root (juce::File::getSpecialLocation (juce::File::tempDirectory)
                  .getNonexistentChildFile ("vortiq-root-" + juce::String::toHexString (juce::Random::getSystemRandom().nextInt64()), {}, false))
    {
        root.createDirectory();
        setEnvironmentVariable (PluginSettings::rootFolderVariable, root.getFullPathName().toRawUTF8());
    }

    ~ScopedRootFolder()
    {
        setEnvironmentVariable (PluginSettings::rootFolderVariable, previous.toRawUTF8());
        root.setReadOnly (false, true);
        root.deleteRecursively();
    }

    juce::File settingsFolder() const
    {
        return root.getChildFile ("Halvane/Settings");
    }
    juce::File presetsFolder() const
    {
        return root.getChildFile ("Halvane/Presets/Vortiq");
    }
    juce::File settingsFile() const
    {
        return settingsFolder().getChildFile ("Vortiq.hvs");
    }

    const juce::String previous;
    const juce::File root;

    JUCE_DECLARE_NON_COPYABLE (ScopedRootFolder)
};
} // namespace testing_support
