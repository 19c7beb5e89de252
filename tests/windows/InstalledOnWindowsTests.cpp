// Run under Wine by run-under-wine.sh, in a fresh Wine prefix where the installer has just run
// silently: VORTIQ_VST3_BUNDLE names the installed bundle, VORTIQ_ROOT is unset (the plug-in
// reads the shared documents folder) and VORTIQ_LINUX_REFERENCE names the folder the Linux
// build's vortiq-linux-reference wrote.

#include "EnvironmentVariables.h"
#include "ReferenceCases.h"
#include "TestSignals.h"
#include "processor/PluginSettings.h"
#include "processor/VortiqAudioProcessor.h"

#include <gtest/gtest.h>

namespace
{
const juce::File sharedDocuments = juce::File::getSpecialLocation (juce::File::commonDocumentsDirectory);
const juce::File installedPresets = sharedDocuments.getChildFile ("Halvane\\Presets\\Vortiq");

/** Every file and folder below a folder, as paths relative to it. */
juce::StringArray contentsOf (const juce::File& folder)
{
    juce::StringArray names;
    for (const auto& entry : juce::RangedDirectoryIterator (folder, true, "*", juce::File::findFilesAndDirectories))
        names.add (entry.getFile().getRelativePathFrom (folder));
    names.sort (false);
    return names;
}

/** A root folder of the test's own under the Wine prefix's temporary folder, set as
    VORTIQ_ROOT, given as PATH_TEXT makes of its path; removed afterwards. */
class ScopedRoot
{
public:
    explicit ScopedRoot (const std::function<juce::String (juce::String)>& pathText = {}) :
        folder (juce::File::getSpecialLocation (juce::File::tempDirectory).getNonexistentChildFile ("vortiq-windows-root", {}, false))
    {
        folder.createDirectory();
        const auto path = pathText ? pathText (folder.getFullPathName()) : folder.getFullPathName();
        testing_support::setEnvironmentVariable (PluginSettings::rootFolderVariable, path.toRawUTF8());
    }

    ~ScopedRoot()
    {
        testing_support::clearEnvironmentVariable (PluginSettings::rootFolderVariable);
        folder.deleteRecursively();
    }

    const juce::File folder;
};
} // namespace

TEST (WindowsFolders, TheRootIsTheSharedDocumentsFolderWithTheInstalledPresets)
{
    ASSERT_TRUE (juce::SystemStats::getEnvironmentVariable (PluginSettings::rootFolderVariable, {}).isEmpty());

    const auto root = PluginSettings::findRootFolder();
    EXPECT_EQ (root, sharedDocuments.getFullPathName());
    EXPECT_TRUE (juce::File::isAbsolutePath (root)) << root;
    EXPECT_EQ (root.substring (1, 3), ":\\") << root;

    // What the installer put there, bank by bank, with the writable folders beside them.
    for (const auto* relative : { "01 Classic\\00 - INIT.hvp", "02 Vintage\\Vintage Fast.hvp", "05 Drive and HQ", "User" })
        EXPECT_TRUE (installedPresets.getChildFile (relative).exists()) << relative;
    EXPECT_TRUE (sharedDocuments.getChildFile ("Halvane\\Settings").isDirectory());
}

TEST (WindowsFolders, TheSettingsFileIsWrittenIntoTheInstalledSettingsFolderWithWindowsPaths)
{
    const auto settingsFile = sharedDocuments.getChildFile ("Halvane\\Settings\\Vortiq.hvs");

    {
        auto plugin = host_support::loadPreparedVst3 (48000.0, 512);
        ASSERT_NE (plugin, nullptr);
    }

    ASSERT_TRUE (settingsFile.existsAsFile());
    const auto xml = juce::parseXML (settingsFile);
    ASSERT_NE (xml, nullptr);

    // Windows users read these paths in the settings window.
    for (const auto* attribute : { "presetsPath", "settingsPath", "samplesPath", "irFilesPath" })
    {
        const auto path = xml->getStringAttribute (attribute);
        EXPECT_TRUE (path.startsWith (sharedDocuments.getFullPathName() + "\\Halvane\\")) << attribute << ": " << path;
        EXPECT_FALSE (path.containsChar ('/')) << attribute << ": " << path;
    }
}

/** The root may be written either way round on Windows: both find the factory presets. */
TEST (WindowsFolders, ARootGivenWithEitherSlashFindsItsPresets)
{
    const struct
    {
        const char* name;
        std::function<juce::String (juce::String)> pathText;
    } cases[] = {
        { "backslashes", [] (juce::String p)
          { return p; } },
        { "forward slashes", [] (juce::String p)
          { return p.replaceCharacter ('\\', '/'); } },
        { "trailing backslash", [] (juce::String p)
          { return p + "\\"; } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        ScopedRoot root (c.pathText);
        const auto presets = root.folder.getChildFile ("Halvane\\Presets\\Vortiq");
        ASSERT_TRUE (presets.createDirectory());
        ASSERT_TRUE (installedPresets.getChildFile ("01 Classic").copyDirectoryTo (presets.getChildFile ("01 Classic")));

        EXPECT_EQ (host_support::presetNameOfANewInstance(), "00 - INIT");
    }
}

TEST (WindowsFolders, ThePlugInCreatesNoFolderOfItsOwn)
{
    ScopedRoot root;

    {
        auto plugin = host_support::loadPreparedVst3 (48000.0, 512);
        ASSERT_NE (plugin, nullptr);
        juce::AudioBuffer<float> buffer (2, 512);
        buffer.clear();
        juce::MidiBuffer midi;
        plugin->processBlock (buffer, midi);
    }

    EXPECT_EQ (contentsOf (root.folder).joinIntoString (", "), "");
}

TEST (WindowsNews, TheFeedStaysOffWithoutAConfiguredAddress)
{
    ASSERT_TRUE (juce::SystemStats::getEnvironmentVariable ("VORTIQ_NEWSFEED_URL", {}).isEmpty());

    VortiqAudioProcessor processor;
    EXPECT_FALSE (processor.newsFeed.newsEnabled);
    EXPECT_FALSE (processor.newsFeed.isTimerRunning());
    EXPECT_EQ (processor.newsFeed.thread, nullptr);
}

/** The Windows build computes what the Linux build computes: the same input through the same
    settings gives the same samples, up to the last bits of the two C libraries' maths. */
TEST (WindowsProcessing, SameOutputAsTheLinuxBuild)
{
    const juce::File folder (juce::SystemStats::getEnvironmentVariable ("VORTIQ_LINUX_REFERENCE", {}));
    ASSERT_TRUE (folder.isDirectory()) << "run-under-wine.sh names the Linux build's reference folder";

    const auto input = reference_cases::readWav (reference_cases::inputFile (folder));
    ASSERT_EQ (input.getNumSamples(), reference_cases::numSamples);

    for (const auto& c : reference_cases::cases)
    {
        SCOPED_TRACE (c.name);
        const auto expected = reference_cases::readWav (reference_cases::outputFile (folder, c));
        const auto output = reference_cases::process (c, input);
        ASSERT_EQ (output.getNumSamples(), expected.getNumSamples());
        ASSERT_EQ (output.getNumChannels(), expected.getNumChannels());
        const auto difference = testing_support::maxAbsDifference (output, expected);
        EXPECT_LE (difference, 1e-6f);
        // What this build made, beside the Linux build's, for a closer look after a failure.
        if (difference > 1e-6f)
            reference_cases::writeWav (folder.getChildFile (juce::String (c.name) + "-windows.wav"), output);
        // The case must do something, or equality would prove nothing.
        EXPECT_GT (testing_support::maxAbsDifference (output, input), 1e-3f);
    }
}
