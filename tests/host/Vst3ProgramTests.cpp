// The factory presets where a VST3 host looks for them: the program list and preset files,
// through JUCE's own VST3 hosting and its preset-file reader.

#include "HostedVst3.h"
#include "PresetFolders.h"

#include <gtest/gtest.h>

#include <thread>

using namespace host_support;

namespace
{
/** The values a factory preset file holds, in parameter order. */
ParameterValues valuesOfPresetFile (const juce::String& programName)
{
    // A program name reads "bank: preset". "Vintage: Vintage Slow" gives the bank "Vintage" and,
    // further down, the file "Vintage Slow.hvp".
    const auto bank = programName.upToFirstOccurrenceOf (": ", false, false);
    juce::File file;
    // Only the part of a folder's name after its first space is compared with the bank, so a
    // prefix before that space plays no role. With no match, file stays empty and nothing is
    // parsed.
    for (const auto& folder : factoryPresetsFolder().findChildFiles (juce::File::findDirectories, false))
        if (folder.getFileName().fromFirstOccurrenceOf (" ", false, false) == bank)
            file = folder.getChildFile (programName.fromFirstOccurrenceOf (": ", false, false) + ".hvp");

    ParameterValues values{};
    // NaN equals nothing, itself included, so a missing file or attribute makes the caller's
    // comparison fail instead of passing on a default.
    values.fill (std::numeric_limits<float>::quiet_NaN());
    if (const auto element = juce::parseXML (file))
    {
        // The order must be that of the plug-in's parameters, since callers compare by index;
        // index 2, for instance, is Speed. There must be at least as many keys as values.
        const char* keys[] = { "HQ", "Power", "Speed", "Sync", "Vintage", "InputGain", "OutputGain", "Mix" };
        for (size_t i = 0; i < values.size(); ++i)
            values[i] = static_cast<float> (element->getDoubleAttribute (keys[i], std::numeric_limits<double>::quiet_NaN()));
    }
    return values;
}

// Hands a whole preset file to the hosted plug-in through JUCE's VST3 extension. The result is
// what setPreset reports, or false if the visitor is never called with a VST3 client.
bool setPresetFile (juce::AudioPluginInstance& plugin, const juce::MemoryBlock& file)
{
    struct Loader : juce::ExtensionsVisitor
    {
        explicit Loader (const juce::MemoryBlock& f) :
            file (f)
        {
        }
        void visitVST3Client (const VST3Client& client) override
        {
            loaded = client.setPreset (file);
        }
        // A reference is enough because the loader lives only for this call, within the lifetime
        // of the caller's block.
        const juce::MemoryBlock& file;
        bool loaded = false;
    } loader (file);
    plugin.getExtensions (loader);
    return loader.loaded;
}

/** Reopens a project far from the presets: a turned knob, "*", the tempo option on, a grown
    editor. */
void restoreProject (juce::AudioPluginInstance& plugin)
{
    // In the order of the preset keys: HQ on, Power off, Speed 0.8, Sync and Vintage on, InputGain
    // 0.25, OutputGain 0.75, Mix 0.4.
    setParameters (plugin, { 1.0f, 0.0f, 0.8f, 1.0f, 1.0f, 0.25f, 0.75f, 0.4f });
    juce::NamedValueSet project;
    project.set ("presetModified", 1);
    project.set ("followHostTempo", 1);
    project.set ("CurrentWidth", 1050);
    project.set ("CurrentHeight", 810);
    // ASSERT_TRUE needs a function that returns void, and a failure leaves only this helper, not
    // the test that called it.
    ASSERT_TRUE (restoreWithAttributes (plugin, project));
    dispatchPendingMessages();
}
} // namespace

// Each program is chosen through the hosting, then checked against the preset file on disk and
// against the attributes the plug-in saves, so a right index with wrong values still fails.
TEST (Vst3Programs, TheHostListsTheFactoryPresetsAndChoosingOneLoadsIt)
{
    auto plugin = loadPreparedVst3 (48000.0, 512);
    ASSERT_NE (plugin, nullptr);
    VortiqAudioProcessor reference;
    ASSERT_EQ (plugin->getNumPrograms(), 20);

    // Runs from 19 down to 0, so program 0 is chosen while program 1 is loaded and has to be a
    // real change.
    for (int i = plugin->getNumPrograms(); --i >= 0;)
    {
        const auto name = plugin->getProgramName (i);
        SCOPED_TRACE (name);
        EXPECT_EQ (name, reference.getProgramName (i));

        plugin->setCurrentProgram (i);
        dispatchPendingMessages();
        EXPECT_EQ (plugin->getCurrentProgram(), i);
        EXPECT_EQ (valuesInPluginState (*plugin), valuesOfPresetFile (name));

        const auto state = pluginStateElement (*plugin);
        ASSERT_NE (state, nullptr);
        // The saved name leaves out the bank: "Vintage: Vintage Slow" is stored as "Vintage Slow".
        EXPECT_EQ (state->getStringAttribute ("presetName"), name.fromFirstOccurrenceOf (": ", false, false));
        // The fallback of -1 can match neither 0 nor a program index, so an attribute that was not
        // saved fails the check here and below.
        EXPECT_EQ (state->getIntAttribute ("presetModified", -1), 0);
        EXPECT_EQ (state->getIntAttribute ("factoryProgram", -1), i);
    }
}

// Exactly what hosts do when a project opens: restore its state, then set its program again,
// through the program call or through the program change's parameter.
TEST (Vst3Programs, SettingTheProgramAgainAfterARestoreKeepsTheProject)
{
    constexpr int program = 7;
    juce::MemoryBlock project;
    {
        // This instance is gone at the end of the block; only the saved bytes carry the project
        // over to the instances below.
        auto plugin = loadPreparedVst3 (48000.0, 512);
        ASSERT_NE (plugin, nullptr);
        plugin->setCurrentProgram (program);
        dispatchPendingMessages();
        // Speed tells the project from the bare preset, which works only while 0.9 differs from
        // the Speed of program 7.
        setParameter (*plugin, 2, 0.9f);
        juce::NamedValueSet marked;
        marked.set ("presetModified", 1);
        ASSERT_TRUE (restoreWithAttributes (*plugin, marked));
        plugin->getStateInformation (project);
        // Makes sure the turned knob survived the marking above; otherwise the checks after
        // reopening would prove nothing.
        ASSERT_EQ (valuesInPluginState (*plugin)[2], 0.9f);
    }

    for (const bool throughParameter : { false, true })
    {
        SCOPED_TRACE (throughParameter ? "program change parameter" : "program call");
        auto plugin = loadPreparedVst3 (48000.0, 512);
        ASSERT_NE (plugin, nullptr);
        plugin->setStateInformation (project.getData(), static_cast<int> (project.getSize()));
        dispatchPendingMessages();
        EXPECT_EQ (plugin->getCurrentProgram(), program);

        if (throughParameter)
        {
            // Parameter values are normalised: twenty programs make nineteen steps, so program 7
            // is 7 / 19, about 0.368.
            for (auto* parameter : plugin->getParameters())
                if (isProgramChange (*parameter))
                    parameter->setValueNotifyingHost (static_cast<float> (program) / 19.0f);
            // A VST3 processor receives parameter changes along with audio, so one silent block is
            // run to deliver the program change.
            juce::AudioBuffer<float> buffer (2, 512);
            buffer.clear();
            juce::MidiBuffer midi;
            plugin->processBlock (buffer, midi);
        }
        else
        {
            plugin->setCurrentProgram (program);
        }
        dispatchPendingMessages();

        // Loading the preset again would bring back its own Speed and, as choosing a program does,
        // set presetModified to 0.
        EXPECT_EQ (valuesInPluginState (*plugin)[2], 0.9f);
        const auto state = pluginStateElement (*plugin);
        ASSERT_NE (state, nullptr);
        EXPECT_EQ (state->getIntAttribute ("presetModified", -1), 1);
    }
}

// Some hosts set a project's program from a thread of their own on a new instance and restore
// its state right after; the VST3 wrapper would hand the preset's values to such a host after
// the state and so overwrite it. The state must win, and a program alone must still load.
TEST (Vst3Programs, AProgramSetOffTheMessageThreadGivesWayToTheStateThatFollows)
{
    constexpr int program = 7;
    VortiqAudioProcessor source;
    source.setCurrentProgram (program);
    // Moves Mix after the program is loaded, so that the saved state can be told from what program
    // 7 alone would give.
    source.mixParam->setValueNotifyingHost (0.4f);
    juce::MemoryBlock project;
    source.getStateInformation (project);

    VortiqAudioProcessor reopened;
    std::thread hostThread ([&]
                            {
        reopened.setCurrentProgram (program);
        // This is read before any message has been dispatched, so the answer must not depend on
        // the message thread having loaded the program.
        EXPECT_EQ (reopened.getCurrentProgram(), program) << "the host reads back what it set";
        reopened.setStateInformation (project.getData(), static_cast<int> (project.getSize())); });
    // While this thread waits here it dispatches nothing. Anything the program call has posted
    // therefore runs only after the state is restored, which is the order that could overwrite it.
    hostThread.join();
    dispatchPendingMessages();
    juce::MemoryBlock reopenedState;
    reopened.getStateInformation (reopenedState);
    EXPECT_EQ (reopenedState, project);

    // The other half: with no state following, the program set from a foreign thread must load
    // once messages are dispatched, and leave the same bytes as one set directly on this thread.
    VortiqAudioProcessor chosen;
    std::thread ([&]
                 { chosen.setCurrentProgram (program); })
        .join();
    EXPECT_TRUE (dispatchMessagesUntil ([&]
                                        { return chosen.factoryProgram == program; }));
    VortiqAudioProcessor reference;
    reference.setCurrentProgram (program);
    juce::MemoryBlock chosenState, referenceState;
    chosen.getStateInformation (chosenState);
    reference.getStateInformation (referenceState);
    EXPECT_EQ (chosenState, referenceState);
}

// Each file is loaded over a changed project, so values, name and mark must come from the preset,
// while the tempo option and editor size must remain those of the project.
TEST (Vst3PresetFiles, EachLoadsItsPresetThroughTheHostsReader)
{
    auto files = vst3PresetFilesFolder().findChildFiles (juce::File::findFiles, false, "*.vstpreset");
    ASSERT_EQ (files.size(), 20);
    for (const auto& file : files)
    {
        SCOPED_TRACE (file.getFileName());
        // "Vintage - Vintage Slow" becomes "Vintage: Vintage Slow". Only the first " - " is
        // replaced, so a preset name may contain another.
        const auto programName = file.getFileNameWithoutExtension().replaceFirstOccurrenceOf (" - ", ": ");
        auto plugin = loadPreparedVst3 (48000.0, 512);
        ASSERT_NE (plugin, nullptr);
        restoreProject (*plugin);

        juce::MemoryBlock bytes;
        ASSERT_TRUE (file.loadFileAsData (bytes));
        ASSERT_TRUE (setPresetFile (*plugin, bytes));
        dispatchPendingMessages();

        const auto state = pluginStateElement (*plugin);
        ASSERT_NE (state, nullptr);
        EXPECT_EQ (valuesInPluginState (*plugin), valuesOfPresetFile (programName));
        EXPECT_EQ (state->getStringAttribute ("presetName"), programName.fromFirstOccurrenceOf (": ", false, false));
        EXPECT_EQ (state->getIntAttribute ("presetModified", -1), 0);
        EXPECT_EQ (state->getIntAttribute ("followHostTempo", -1), 1) << "the instance keeps its option";
        EXPECT_EQ (state->getIntAttribute ("CurrentWidth"), 1050) << "and its size";
        juce::StringArray programNames;
        for (int p = 0; p < plugin->getNumPrograms(); ++p)
            programNames.add (plugin->getProgramName (p));
        // The index is looked up by name, so the order in which the folder lists its files does
        // not matter.
        EXPECT_EQ (plugin->getCurrentProgram(), programNames.indexOf (programName)) << "the host shows its program";
    }
}

// A preset file is outside input: a damaged one, or one made for another plug-in, changes
// nothing, whatever the reader lets through to the plug-in.
TEST (Vst3PresetFiles, DamagedOrForeignFilesChangeNothing)
{
    juce::MemoryBlock good;
    ASSERT_TRUE (vst3PresetFilesFolder().getChildFile ("Vintage - Vintage Slow.vstpreset").loadFileAsData (good));
    // Overwrites bytes in a fresh copy, keeping the file's length. The count comes from strlen, so
    // a patch cannot contain a zero byte.
    const auto withBytes = [&good] (size_t at, const char* bytes)
    {
        auto copy = good;
        copy.copyFrom (bytes, static_cast<int> (at), std::strlen (bytes));
        return copy;
    };
    const auto truncated = [&good] (size_t size)
    { return juce::MemoryBlock (good.getData(), size); };
    // The last eight bytes of the file are read as the little-endian size of the state chunk,
    // which starts right after the 48-byte header. A chunk of 1000 bytes would thus end at 1048,
    // where the chunk list begins.
    const auto chunkSize = juce::ByteOrder::littleEndianInt64 (static_cast<const char*> (good.getData()) + good.getSize() - 8);
    const auto headerAndChunk = static_cast<size_t> (48 + chunkSize);

    // The first cases shorten the file and the next ones damage its header. Those that patch from
    // byte 48 on leave the header intact and damage the plug-in's own state instead.
    const struct
    {
        const char* name;
        juce::MemoryBlock file;
    } cases[] = {
        { "empty", {} },
        { "header only", truncated (48) },
        { "no chunk list", truncated (headerAndChunk) },
        { "chunk list cut short", truncated (good.getSize() - 4) },
        { "another plug-in's class", withBytes (8, "00000000000000000000000000000000") },
        { "not a preset file", withBytes (0, "RIFF") },
        { "chunk list past the end", withBytes (40, "\x7f\x7f\x7f\x7f") },
        { "foreign state", withBytes (48, "<?xml version=\"1.0\"?><Other") },
        { "broken text", withBytes (48 + 60, "\xff\xfe<<<") },
        { "binary state of garbage", withBytes (48, "VC2!\xff\xff\xff\x7f") },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        // A new instance for each case keeps the effects of one file from reaching the next.
        auto plugin = loadPreparedVst3 (48000.0, 512);
        ASSERT_NE (plugin, nullptr);
        restoreProject (*plugin);
        juce::MemoryBlock before, after;
        plugin->getStateInformation (before);

        // The result is deliberately not checked: the reader may accept or refuse a file, and only
        // the state afterwards counts.
        setPresetFile (*plugin, c.file);
        // Dispatching before the second reading lets a change that was merely posted show up in
        // the comparison.
        dispatchPendingMessages();
        plugin->getStateInformation (after);
        EXPECT_EQ (after, before);
    }
}
