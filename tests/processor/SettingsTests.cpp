// The settings file and the folder tree, in a private root folder per test.

#include "TemporaryRootFolder.h"

#include "processor/VortiqAudioProcessor.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

using testing_support::ScopedRootFolder;

namespace
{
const juce::String tag = "HVNPLG_1450275960_Plugin_Settings";

// Builds a whole settings file around the given attributes, with the CR LF line ends that saving
// uses. Without children the root element closes itself. Nothing is escaped, so a case can put
// faulty XML into an attribute.
juce::String settingsText (const juce::String& attributes, const juce::String& children = {}, const juce::String& tagName = tag)
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n\r\n<" + tagName + " " + attributes + (children.isEmpty() ? "/>" : ">" + children + "</" + tagName + ">") + "\r\n";
}

// Gives null when the text does not parse, so callers assert on the result before using it.
std::unique_ptr<juce::XmlElement> parseFile (const juce::File& file)
{
    return juce::XmlDocument::parse (file);
}

// Acts like a new start of the plugin: a fresh object that reads, and where needed writes,
// whatever is in the current root folder. 3 is the version it writes, and the one it reports when
// no file was read.
PluginSettings loaded()
{
    PluginSettings settings ("Vortiq", 3);
    settings.loadSettings();
    return settings;
}
} // namespace

TEST (Settings, TagIsBuiltFromThePluginCode)
{
    EXPECT_EQ (PluginSettings::settingsTag(), tag);
    // The legacy tag is the same code without the prefix, so the two formats are told apart by the
    // root element alone.
    EXPECT_EQ (PluginSettings::legacySettingsTag(), "1450275960_Plugin_Settings");
}

TEST (Settings, RootFolderComesFromTheEnvironmentWhenAbsolute)
{
    ScopedRootFolder root;
    EXPECT_EQ (PluginSettings::findRootFolder(), root.root.getFullPathName());

    // The shared documents folder is the fallback whenever the variable is empty or holds a
    // relative path.
    const auto shared = juce::File::getSpecialLocation (juce::File::commonDocumentsDirectory).getFullPathName();
    for (auto* value : { "", "relative/folder", "./here" })
    {
        ::setenv (PluginSettings::rootFolderVariable, value, 1);
        EXPECT_EQ (PluginSettings::findRootFolder(), shared) << value;
    }
}

TEST (Settings, FirstStartWritesTheDefaults)
{
    ScopedRootFolder root;
    // The folder has to exist beforehand: loading writes a file into it but does not create
    // missing folders.
    root.settingsFolder().createDirectory();

    const auto settings = loaded();
    const auto base = root.root.getFullPathName() + "/Halvane/";
    EXPECT_EQ (settings.settingsPath, base + "Settings/");
    EXPECT_EQ (settings.presetsPath, base + "Presets/Vortiq/");
    EXPECT_EQ (settings.samplesPath, base + "Samples/Vortiq/");
    EXPECT_EQ (settings.irFilesPath, base + "IRs/Vortiq/");
    EXPECT_EQ (settings.fileSettingsVersion, 3);

    const auto text = root.settingsFile().loadFileAsString();
    EXPECT_TRUE (text.startsWith ("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n\r\n<" + tag + " pluginName=\"Vortiq\"")) << text;
    // Equal numbers of CR and LF, together with the opening checked above, catch a lone line feed
    // from the XML writer.
    EXPECT_EQ (text.retainCharacters ("\r").length(), text.retainCharacters ("\n").length()) << "every line ends in CR LF";

    const auto element = parseFile (root.settingsFile());
    ASSERT_NE (element, nullptr);
    // Names and values in turn, flattened into one list, so the order of the attributes is checked
    // along with their content.
    const juce::StringArray expected{ "pluginName", "Vortiq", "settingsVersion", "3", "presetsPath", base + "Presets/Vortiq/",
                                      "samplesPath", base + "Samples/Vortiq/", "settingsPath", base + "Settings/",
                                      "irFilesPath", base + "IRs/Vortiq/", "newsfeedDisabled", "0", "usingLegacyParameters", "0" };
    juce::StringArray written;
    for (int i = 0; i < element->getNumAttributes(); ++i)
        written.addArray ({ element->getAttributeName (i), element->getAttributeValue (i) });
    EXPECT_EQ (written, expected);
    EXPECT_EQ (element->getNumChildElements(), 0);
}

TEST (Settings, ExistingFiles)
{
    const juce::String custom = "/custom/presets/";

    const struct
    {
        const char* name;
        juce::String content;
        // Whether loading is expected to write the file again; if not, its text must stay exactly
        // as it was.
        bool rewritten;
        juce::String expectedPresetsPath; // empty: the default
        // The version found in the file, not the one written: an old file gives 2 here although it
        // holds 3 afterwards. Text that is no number and a missing version both give 0, and a file
        // whose content is not accepted leaves 3.
        int expectedVersion;
    } cases[] = {
        { "version 2 is rewritten as 3", settingsText ("pluginName=\"Vortiq\" settingsVersion=\"2\" presetsPath=\"" + custom + "\""), true, custom, 2 },
        { "version 7 is read and left untouched", settingsText ("pluginName=\"Vortiq\" settingsVersion=\"7\" presetsPath=\"" + custom + "\""), false, custom, 7 },
        { "a non-numeric version reads as 0 and is rewritten", settingsText ("pluginName=\"Vortiq\" settingsVersion=\"three\" presetsPath=\"" + custom + "\""), true, custom, 0 },
        { "a missing version is rewritten", settingsText ("pluginName=\"Vortiq\" presetsPath=\"" + custom + "\""), true, custom, 0 },
        { "a version beyond int range", settingsText ("pluginName=\"Vortiq\" settingsVersion=\"99999999999999999999999\""), false, {}, std::numeric_limits<int>::max() },
        { "the tag is matched without case", settingsText ("pluginName=\"Vortiq\" settingsVersion=\"3\" presetsPath=\"" + custom + "\"", {}, tag.toLowerCase()), false, custom, 3 },
        { "pluginName differing in case is not read", settingsText ("pluginName=\"vortiq\" settingsVersion=\"1\" presetsPath=\"" + custom + "\""), false, {}, 3 },
        { "a missing pluginName is not read", settingsText ("settingsVersion=\"1\" presetsPath=\"" + custom + "\""), false, {}, 3 },
        { "another root tag is ignored", settingsText ("pluginName=\"Vortiq\" settingsVersion=\"1\" presetsPath=\"" + custom + "\"", {}, "SomethingElse"), false, {}, 3 },
    };

    for (const auto& c : cases)
    {
        // A new root for each case, so no file written by one case is read by the next.
        ScopedRootFolder root;
        root.settingsFolder().createDirectory();
        root.settingsFile().replaceWithText (c.content);

        const auto settings = loaded();
        // The default depends on the temporary root, so it is taken from the loaded object and
        // cannot stand in the table.
        const auto expectedPresets = c.expectedPresetsPath.isEmpty() ? settings.defaultPresetsFolder : c.expectedPresetsPath;
        EXPECT_EQ (settings.presetsPath, expectedPresets) << c.name;
        EXPECT_EQ (settings.fileSettingsVersion, c.expectedVersion) << c.name;

        const auto after = root.settingsFile().loadFileAsString();
        if (! c.rewritten)
        {
            // Covers newer versions as well: a file of version 7 is used but never brought down to
            // 3.
            EXPECT_EQ (after, c.content) << c.name;
            continue;
        }

        const auto element = parseFile (root.settingsFile());
        ASSERT_NE (element, nullptr) << c.name;
        EXPECT_EQ (element->getTagName(), tag) << c.name;
        EXPECT_EQ (element->getStringAttribute ("settingsVersion"), "3") << c.name;
        EXPECT_EQ (element->getStringAttribute ("presetsPath"), expectedPresets) << c.name;
        // The case's file had no samplesPath, so rewriting fills in the default beside the values
        // that were kept.
        EXPECT_EQ (element->getStringAttribute ("samplesPath"), settings.defaultSamplesFolder) << c.name;
    }
}

TEST (Settings, LegacyFileIsReplacedByDefaults)
{
    ScopedRootFolder root;
    root.settingsFolder().createDirectory();
    // Both values differ from the defaults, so either of them would show up below if anything were
    // carried over from the legacy format.
    root.settingsFile().replaceWithText (settingsText ("pluginName=\"Vortiq\" settingsVersion=\"1\" presetsPath=\"/old/\" newsfeedDisabled=\"1\"",
                                                       {}, PluginSettings::legacySettingsTag()));

    const auto settings = loaded();
    EXPECT_EQ (settings.presetsPath, settings.defaultPresetsFolder);
    EXPECT_FALSE (settings.newsfeedDisabled);

    const auto element = parseFile (root.settingsFile());
    ASSERT_NE (element, nullptr);
    EXPECT_EQ (element->getTagName(), tag);
    EXPECT_EQ (element->getStringAttribute ("presetsPath"), settings.defaultPresetsFolder);
    EXPECT_EQ (element->getStringAttribute ("newsfeedDisabled"), "0");
}

TEST (Settings, OptionsAndCustomSettings)
{
    ScopedRootFolder root;
    root.settingsFolder().createDirectory();
    // The options are given as words, one with a leading space, to show that more than 0 and 1 is
    // understood. The second custom element differs only in case and must not add its attribute.
    root.settingsFile().replaceWithText (settingsText ("pluginName=\"Vortiq\" settingsVersion=\"3\" newsfeedDisabled=\" yes\" usingLegacyParameters=\"false\"",
                                                       "<custom_settings a=\"1.5\" b=\"x\" c=\" 2 \" d=\"3abc\"/><CUSTOM_SETTINGS e=\"2\"/>"));

    auto settings = loaded();
    EXPECT_TRUE (settings.newsfeedDisabled);
    EXPECT_FALSE (settings.usingLegacyParameters);
    // Only a to d from the first element; e is left out. The accesses below rely on this size.
    ASSERT_EQ (settings.customSettings.size(), 4);
    EXPECT_EQ (settings.customSettings[0].name, "a");
    EXPECT_EQ (settings.customSettings[0].value, 1.5);
    EXPECT_EQ (settings.customSettings[0].index, 0);
    EXPECT_EQ (settings.customSettings[1].name, "b");
    // "x" has no number in front and reads as 0, but the entry is kept, with its position as
    // index.
    EXPECT_EQ (settings.customSettings[1].value, 0.0);
    EXPECT_EQ (settings.customSettings[1].index, 1);

    settings.saveSettings();
    const auto element = parseFile (root.settingsFile());
    ASSERT_NE (element, nullptr);
    EXPECT_EQ (element->getStringAttribute ("newsfeedDisabled"), "1");
    // The two elements of the input have become one, under the upper-case tag.
    ASSERT_EQ (element->getNumChildElements(), 1);
    const auto* custom = element->getChildElement (0);
    EXPECT_EQ (custom->getTagName(), "CUSTOM_SETTINGS");
    EXPECT_EQ (custom->getNumAttributes(), 4);
    // Numbers are written in the number format; any other text (an address, a credential) is
    // kept as it was, since it still reads as the same number.
    EXPECT_EQ (custom->getStringAttribute ("a"), "1.5");
    EXPECT_EQ (custom->getStringAttribute ("b"), "x");
    // " 2 " is a number in spite of its spaces and is written anew as 2.0, whereas "3abc" only
    // begins with one and keeps its text.
    EXPECT_EQ (custom->getStringAttribute ("c"), "2.0");
    EXPECT_EQ (custom->getStringAttribute ("d"), "3abc");
}

TEST (Settings, UserPresetsFolder)
{
    ScopedRootFolder root;
    const auto presets = root.presetsFolder();
    presets.createDirectory();

    // Without a User folder the presets folder itself is used.
    EXPECT_EQ (loaded().userPresetsFolder, presets);

    presets.getChildFile ("User").createDirectory();
    EXPECT_EQ (loaded().userPresetsFolder, presets.getChildFile ("User"));

    // A presetsPath without a trailing separator has "User/" appended to its last component.
    root.settingsFolder().createDirectory();
    // The full path has no separator at its end, so appending "User/" makes a sibling named like
    // the presets folder plus "User", not a subfolder.
    const auto bare = presets.getFullPathName();
    root.settingsFile().replaceWithText (settingsText ("pluginName=\"Vortiq\" settingsVersion=\"3\" presetsPath=\"" + bare + "\""));
    // The real User subfolder from above still exists and is not picked, because the combined name
    // points elsewhere.
    EXPECT_EQ (loaded().userPresetsFolder, presets);
    juce::File (bare + "User").createDirectory();
    EXPECT_EQ (loaded().userPresetsFolder, juce::File (bare + "User"));
}

TEST (Settings, MissingFoldersAreNeverCreated)
{
    ScopedRootFolder root;
    // Nothing below the root exists yet, so the defaults can live only in memory.
    const auto settings = loaded();

    EXPECT_FALSE (root.root.getChildFile ("Halvane").exists());
    EXPECT_EQ (settings.presetsPath, settings.defaultPresetsFolder);
    EXPECT_EQ (settings.fileSettingsVersion, 3);
}

TEST (Settings, UnparsableFileIsKeptAsBackupAndReplaced)
{
    // Takes the first byte of each int; on a little-endian machine these run from 0 to 255 and
    // then from 0 to 43, so zero bytes and invalid UTF-8 are both included.
    juce::MemoryBlock binary;
    for (int i = 0; i < 300; ++i)
        binary.append (&i, 1);

    const struct
    {
        const char* name;
        // Raw bytes rather than text, so the backup can be compared exactly. The truncated case
        // ends after 70 characters, in the middle of the root tag's name, and the huge one is 2
        // MiB of zeros.
        juce::MemoryBlock content;
    } cases[] = {
        { "empty", {} },
        { "truncated", []
          { auto t = settingsText ("pluginName=\"Vortiq\" settingsVersion=\"3\"").substring (0, 70); return juce::MemoryBlock (t.toRawUTF8(), t.getNumBytesAsUTF8()); }() },
        { "not XML", juce::MemoryBlock ("settings!", 9) },
        { "binary", binary },
        { "huge", juce::MemoryBlock (static_cast<size_t> (2 << 20), true) },
        { "reference beyond Unicode", []
          { auto t = settingsText ("pluginName=\"Vortiq\" presetsPath=\"&#99999999;\""); return juce::MemoryBlock (t.toRawUTF8(), t.getNumBytesAsUTF8()); }() },
        { "undefined entity", []
          { auto t = settingsText ("pluginName=\"Vortiq\" presetsPath=\"&bogus;\""); return juce::MemoryBlock (t.toRawUTF8(), t.getNumBytesAsUTF8()); }() },
    };

    for (const auto& c : cases)
    {
        ScopedRootFolder root;
        root.settingsFolder().createDirectory();
        // Writing zero bytes with replaceWithData would delete the file instead of leaving an
        // empty one, so the empty case needs create().
        if (c.content.isEmpty())
            root.settingsFile().create();
        else
            root.settingsFile().replaceWithData (c.content.getData(), c.content.getSize());

        const auto settings = loaded();
        EXPECT_EQ (settings.presetsPath, settings.defaultPresetsFolder) << c.name;

        const auto backup = root.settingsFolder().getChildFile ("Vortiq.hvs.broken");
        juce::MemoryBlock kept;
        // The backup must exist even for the empty file, with nothing in it.
        ASSERT_TRUE (backup.loadFileAsData (kept)) << c.name;
        // Compared as text: the framework's comparison of two empty blocks hands memcmp null pointers.
        EXPECT_EQ (kept.toBase64Encoding(), c.content.toBase64Encoding()) << c.name;

        // The file was moved aside, not just skipped: a valid one with defaults now stands in its
        // place.
        const auto fresh = parseFile (root.settingsFile());
        ASSERT_NE (fresh, nullptr) << c.name;
        EXPECT_EQ (fresh->getStringAttribute ("settingsVersion"), "3") << c.name;
    }

    // A second broken file does not overwrite the first backup.
    ScopedRootFolder root;
    root.settingsFolder().createDirectory();
    // Each round leaves a broken file where the previous load had put a good one, so two backups
    // are due in the same folder.
    for (auto* content : { "first", "second" })
    {
        root.settingsFile().replaceWithText (content);
        // Called for its effect on the folder; the settings it returns are not needed.
        loaded();
    }
    juce::StringArray kept;
    // The wildcard finds the second backup whatever suffix it was given.
    for (const auto& backup : root.settingsFolder().findChildFiles (juce::File::findFiles, false, "Vortiq.hvs.broken*"))
        kept.add (backup.loadFileAsString());
    // The order in which a folder lists its files is not fixed, so the contents are sorted before
    // comparing.
    kept.sort (false);
    EXPECT_EQ (kept, juce::StringArray ({ "first", "second" }));
}

TEST (Settings, DirectoryWhereTheFileShouldBe)
{
    ScopedRootFolder root;
    // Creates the parents as well, which turns the path of the settings file into a folder that is
    // not empty.
    root.settingsFile().getChildFile ("inside").createDirectory();

    const auto settings = loaded();
    // Loading must neither delete nor rename the folder to make room for its file; it falls back
    // to defaults.
    EXPECT_TRUE (root.settingsFile().getChildFile ("inside").isDirectory());
    EXPECT_EQ (settings.presetsPath, settings.defaultPresetsFolder);
}

TEST (Settings, MovedSettingsFolderIsFoundAgain)
{
    ScopedRootFolder root;
    root.settingsFolder().createDirectory();
    const auto moved = root.root.getChildFile ("Elsewhere");
    moved.createDirectory();
    // Folder paths in the settings end in a separator, which getFullPathName leaves off.
    const auto movedPath = moved.getFullPathName() + "/";

    {
        // What the settings window does when the user picks a new folder.
        auto settings = loaded();
        settings.settingsPath = movedPath;
        settings.presetsPath = "/my/presets/";
        // Writes to the folder in settingsPath, which is no longer the one the settings were
        // loaded from.
        settings.saveSettings();
    }

    EXPECT_TRUE (moved.getChildFile ("Vortiq.hvs").existsAsFile());

    // A new object knows nothing of the move, so the new location has to be found from what is on
    // disk.
    const auto settings = loaded();
    EXPECT_EQ (settings.settingsPath, movedPath);
    EXPECT_EQ (settings.presetsPath, "/my/presets/");
}

TEST (Settings, ProcessorLoadsThemAtConstruction)
{
    ScopedRootFolder root;
    root.settingsFolder().createDirectory();

    VortiqAudioProcessor processor;
    ASSERT_NE (processor.settings, nullptr);
    // The constructor alone has done this; no prepare or other call comes before the checks.
    EXPECT_EQ (processor.settings->settingsFileName, "Vortiq.hvs");
    EXPECT_EQ (processor.settings->rootFolder, root.root.getFullPathName());
    EXPECT_TRUE (root.settingsFile().existsAsFile());
}

TEST (Settings, ReadOnlySettingsFolderLosesNothing)
{
    ScopedRootFolder root;
    const auto folder = root.settingsFolder();
    folder.createDirectory();

    // Each content calls for a write of its own: the first would be set aside as a backup and
    // replaced, the second has an old version and would be rewritten as 3.
    for (auto* content : { "broken", "<HVNPLG_1450275960_Plugin_Settings pluginName=\"Vortiq\" settingsVersion=\"1\"/>" })
    {
        root.settingsFile().replaceWithText (content);
        ::chmod (folder.getFullPathName().toRawUTF8(), 0555);
        ::chmod (root.settingsFile().getFullPathName().toRawUTF8(), 0444);

        // Some users, root above all, can write regardless of permission bits, and then the test
        // would prove nothing. Trying to create a file detects this. The probe is removed and the
        // folder made writable again before skipping, so that it can be cleaned up.
        if (folder.getChildFile ("probe").create())
        {
            folder.getChildFile ("probe").deleteFile();
            ::chmod (folder.getFullPathName().toRawUTF8(), 0755);
            GTEST_SKIP() << "permissions do not bind this user";
        }

        const auto settings = loaded();
        EXPECT_EQ (settings.presetsPath, settings.defaultPresetsFolder);
        // With no way to save, the file on disk must keep its text, even though the object in
        // memory is running on defaults.
        EXPECT_EQ (root.settingsFile().loadFileAsString(), content);
        // The settings file alone: no backup copy and no half-written temporary file may be left.
        // Permissions are then restored so that the next round can replace the content.
        EXPECT_EQ (folder.getNumberOfChildFiles (juce::File::findFiles), 1);

        ::chmod (folder.getFullPathName().toRawUTF8(), 0755);
        ::chmod (root.settingsFile().getFullPathName().toRawUTF8(), 0644);
    }
}
