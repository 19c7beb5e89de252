// The factory presets as the host's program list: what a musician browsing presets from the
// host's own menu meets.

#include "StateHelpers.h"
#include "TemporaryRootFolder.h"

#include <gtest/gtest.h>

using namespace testing_support;

namespace
{
// A project stores its program as a place in this list: these must keep their places.
const char* const programNames[] = {
    "Classic: 00 - INIT",
    "Classic: Fast Vibrato",
    "Classic: Gentle Swirl",
    "Classic: Rotary Rush",
    "Classic: Slow Deep Sweep",
    "Vintage: Vintage Fast",
    "Vintage: Vintage Medium",
    "Vintage: Vintage Slow",
    "Synced: Sync Eighth Notes",
    "Synced: Sync Quarter Notes",
    "Synced: Sync Sixteenth Flutter",
    "Synced: Sync Two Bar Drift",
    "Synced: Sync Whole Bar",
    "Parallel: Parallel Wash",
    "Parallel: Subtle Shimmer",
    "Parallel: Touch of Motion",
    "Drive and HQ: HQ Deep Sweep",
    "Drive and HQ: HQ Hot Drive",
    "Drive and HQ: HQ Vintage Glow",
    "Drive and HQ: Hot Input",
};
// Place of "Vintage: Vintage Slow" in programNames, counted from 0; it has to move with the list.
constexpr int vintageSlow = 7;

// Splits a program name at its first ": " into bank and preset, then looks for the bank's folder
// by the text after the first space of the folder name. "Vintage: Vintage Slow" gives the bank
// "Vintage", which matches the folder "02 Vintage", and the file "Vintage Slow.hvp" inside it. An
// unknown bank gives an empty File; whether the preset file itself exists is not checked here.
juce::File presetFileOf (const juce::String& programName)
{
    const auto bank = programName.upToFirstOccurrenceOf (": ", false, false);
    for (const auto& folder : juce::File (VORTIQ_PRESETS_DIR).findChildFiles (juce::File::findDirectories, false))
        if (folder.getFileName().fromFirstOccurrenceOf (" ", false, false) == bank)
            return folder.getChildFile (programName.fromFirstOccurrenceOf (": ", false, false) + ".hvp");
    return {};
}

/** A project far from every preset: grown editor, the tempo option on, "*" shown, Mix locked. */
void makeProject (VortiqAudioProcessor& processor)
{
    setValues (processor, distinctValues);
    processor.editorWidth = 1050;
    processor.editorHeight = 810;
    processor.followHostTempo = true;
    processor.settings->presetModified = true;
    // Locks are indexed by parameter index, the same order the value sets use.
    processor.parameterLocks[static_cast<size_t> (processor.mixParam->getParameterIndex())] = 1;
}

// Counts the notifications that carry the programChanged flag. Other processor changes, such as a
// new latency, add nothing, and the parameter callback is empty because the base class requires
// one.
struct ProgramChanges : juce::AudioProcessorListener
{
    void audioProcessorParameterChanged (juce::AudioProcessor*, int, float) override
    {
    }
    void audioProcessorChanged (juce::AudioProcessor*, const ChangeDetails& details) override
    {
        programChanges += details.programChanged ? 1 : 0;
    }
    int programChanges = 0;
};
} // namespace

TEST (Programs, AreTheFactoryPresetsInTheirFixedOrderEachAsItsFile)
{
    VortiqAudioProcessor processor;
    const auto count = static_cast<int> (std::size (programNames));
    // Has to stop the test on a mismatch, since the loop below uses the count for both lists.
    ASSERT_EQ (processor.getNumPrograms(), count);

    for (int i = 0; i < count; ++i)
    {
        SCOPED_TRACE (programNames[i]);
        EXPECT_EQ (processor.getProgramName (i), programNames[i]);

        VortiqAudioProcessor fromFile;
        fromFile.loadPresetFile (presetFileOf (programNames[i]).getFullPathName());
        VortiqAudioProcessor fromList;
        fromList.setCurrentProgram (i);
        // Choosing the current program again loads nothing, and a new instance already stands at
        // 0. Going away and back makes the last call a real load: 0, 1, 0 for the first program
        // and 7, 0, 7 for the eighth.
        fromList.setCurrentProgram (i == 0 ? 1 : 0);
        fromList.setCurrentProgram (i);
        EXPECT_EQ (fromList.getCurrentProgram(), i);
        EXPECT_EQ (valuesOf (fromList), valuesOf (fromFile));
        EXPECT_EQ (fromList.presetName, fromFile.presetName);
    }

    // The count itself is the first place past the end.
    for (const int outside : { -1, count, 1000 })
        EXPECT_EQ (processor.getProgramName (outside), juce::String());
}

TEST (Programs, ChoosingOneLoadsItAsThePedalsMenuDoes)
{
    VortiqAudioProcessor fromList;
    makeProject (fromList);
    // The counter's starting value does not matter; the test asks only that choosing a program
    // raises it.
    const auto loadsBefore = fromList.hostPresetLoads;
    fromList.setCurrentProgram (vintageSlow);

    VortiqAudioProcessor fromMenu;
    makeProject (fromMenu);
    fromMenu.loadPresetFile (presetFileOf (programNames[vintageSlow]).getFullPathName());
    fromMenu.settings->presetModified = false;

    EXPECT_EQ (valuesOf (fromList), valuesOf (fromMenu));
    // Place 7 is Mix, locked by makeProject, so the preset's own Mix must not arrive.
    EXPECT_EQ (fromList.mixParam->getValue(), distinctValues[7]) << "a locked control keeps its value";
    EXPECT_EQ (fromList.presetName, "Vintage Slow");
    EXPECT_FALSE (fromList.settings->presetModified);
    // Editor size and the tempo option belong to the project, so they stay as makeProject set
    // them.
    EXPECT_EQ (fromList.editorWidth, 1050);
    EXPECT_EQ (fromList.editorHeight, 810);
    EXPECT_TRUE (fromList.followHostTempo);
    EXPECT_GT (fromList.hostPresetLoads, loadsBefore) << "an open editor shows the new name";
}

// Hosts restore a project and then set its program again, or play back the program change's
// automation: neither may overwrite what the project holds.
TEST (Programs, SettingTheCurrentProgramAgainKeepsARestoredProject)
{
    VortiqAudioProcessor original;
    original.setCurrentProgram (vintageSlow);
    // Moves the project away from its program's preset, so a reload of that preset would show as a
    // changed Speed.
    original.speedParam->setValueNotifyingHost (0.9f);
    original.settings->presetModified = true;
    const auto project = snapshot (original);

    VortiqAudioProcessor reopened;
    setState (reopened, project);
    ASSERT_EQ (reopened.getCurrentProgram(), vintageSlow);
    reopened.setCurrentProgram (vintageSlow);

    EXPECT_EQ (reopened.speedParam->getValue(), 0.9f);
    EXPECT_TRUE (reopened.settings->presetModified);
    // Compares the whole saved state, which also covers values the checks above do not name.
    EXPECT_EQ (snapshot (reopened), project);

    // With twenty programs, 20 is the first place past the end. Such a number is ignored and not
    // clamped to a neighbouring program.
    for (const int outside : { -1, 20, 1000 })
    {
        reopened.setCurrentProgram (outside);
        EXPECT_EQ (snapshot (reopened), project) << outside;
    }
}

TEST (Programs, AStateNamesItsProgramOrAFactoryPresetNameDoes)
{
    // A stored number inside the list wins, even over a factory name: "Hot Input" is program 19,
    // yet the stored 12 is taken. Without a usable number a factory preset's name decides, so 99
    // with "Vintage Fast" gives 5. When neither helps, the program already current stays.
    const struct
    {
        const char* name;
        juce::String attributes;
        int program;
    } cases[] = {
        { "stored", "presetName=\"Hot Input\" factoryProgram=\"12\"", 12 },
        { "older state, factory preset", "presetName=\"Vintage Fast\"", 5 },
        { "older state, own preset", "presetName=\"Night Drive\"", 3 },
        { "stored out of the list", "presetName=\"Vintage Fast\" factoryProgram=\"99\"", 5 },
        { "stored negative, own preset", "presetName=\"Night Drive\" factoryProgram=\"-4\"", 3 },
    };

    for (const auto& c : cases)
    {
        VortiqAudioProcessor processor;
        // Starts away from 0, so that keeping the current program can be told from falling back to
        // the first one.
        processor.setCurrentProgram (3);
        setState (processor, wrapText ("<Vortiq_Preset " + c.attributes + "/>"));
        EXPECT_EQ (processor.getCurrentProgram(), c.program) << c.name;
    }
}

TEST (Programs, AFactoryPresetFromThePedalsMenuBecomesTheHostsProgram)
{
    ScopedRootFolder root;
    ASSERT_TRUE (juce::File (VORTIQ_PRESETS_DIR).copyDirectoryTo (root.presetsFolder()));
    // Has the same file name and content as the factory preset, so only its folder tells the two
    // apart.
    const auto ownCopy = root.presetsFolder().getChildFile ("User").getChildFile ("Vintage Slow.hvp");
    ASSERT_TRUE (ownCopy.getParentDirectory().createDirectory());
    ASSERT_TRUE (root.presetsFolder().getChildFile ("02 Vintage/Vintage Slow.hvp").copyFileTo (ownCopy));

    VortiqAudioProcessor processor;
    ProgramChanges listener;
    processor.addListener (&listener);

    processor.loadPresetFile (root.presetsFolder().getChildFile ("02 Vintage/Vintage Slow.hvp").getFullPathName());
    EXPECT_EQ (processor.getCurrentProgram(), vintageSlow);
    // The host hears of the new program once per load, however many parameters the preset moved.
    EXPECT_EQ (listener.programChanges, 1);

    // A preset of one's own keeps the last program shown, as a change does.
    processor.loadPresetFile (root.presetsFolder().getChildFile ("01 Classic/Gentle Swirl.hvp").getFullPathName());
    processor.loadPresetFile (ownCopy.getFullPathName());
    // Gentle Swirl is program 2. Loading the user's Vintage Slow must neither move the program to
    // 7 nor send a third notification.
    EXPECT_EQ (processor.getCurrentProgram(), 2);
    EXPECT_EQ (listener.programChanges, 2);
    // The listener is declared after the processor and so is destroyed first; it has to be taken
    // off the processor's list before that.
    processor.removeListener (&listener);
}

// A host's preset file hands the component a preset file's text.
TEST (Programs, APresetFilesTextAsAStateLoadsAsThatPreset)
{
    VortiqAudioProcessor processor;
    makeProject (processor);
    juce::MemoryBlock text;
    ASSERT_TRUE (presetFileOf (programNames[vintageSlow]).loadFileAsData (text));
    // The file's text goes in as it is, without the header and length that a saved state puts in
    // front of its XML.
    setState (processor, text);

    VortiqAudioProcessor fromMenu;
    makeProject (fromMenu);
    fromMenu.setCurrentProgram (vintageSlow);
    // Equal snapshots mean that the text path also respects the locked Mix and leaves the editor
    // size and tempo option alone, as choosing the program does.
    EXPECT_EQ (snapshot (processor), snapshot (fromMenu));
    EXPECT_EQ (processor.getCurrentProgram(), vintageSlow);

    const auto before = snapshot (processor);
    // Covers a foreign tag, an element cut off halfway and text that is not XML. Rejected data
    // must leave the state as it was, with nothing half applied.
    for (const juce::String junk : { "<Other_Plugin Speed=\"0.1\"/>", "<?xml version=\"1.0\"?><Vortiq_Preset", "Speed=0.1", "" })
    {
        // The byte count leaves out the terminating zero, so the reader has to respect the size it
        // is given.
        setState (processor, juce::MemoryBlock (junk.toRawUTF8(), junk.getNumBytesAsUTF8()));
        EXPECT_EQ (snapshot (processor), before) << junk;
    }
}
