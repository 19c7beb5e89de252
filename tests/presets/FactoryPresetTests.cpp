// The factory presets kept in the repo, loaded the way the plug-in loads them.

#include "StateHelpers.h"
#include "TemporaryRootFolder.h"

#include <gtest/gtest.h>

#include <set>

using namespace testing_support;

namespace
{
// Looks into sub-folders too and sorts the result, since a folder scan promises no order; failures
// then come in the same sequence on each run.
juce::Array<juce::File> factoryPresetFiles()
{
    auto files = juce::File (VORTIQ_PRESETS_DIR).findChildFiles (juce::File::findFiles, true, "*.hvp");
    files.sort();
    return files;
}
} // namespace

TEST (FactoryPresets, EachLoadsUnderItsOwnNameAndTheyAllDiffer)
{
    // Inserting a set of values that is already there reports false, which is how two presets
    // differing in name alone are caught.
    std::set<ParameterValues> seen;

    for (const auto& file : factoryPresetFiles())
    {
        VortiqAudioProcessor processor;
        // A new processor may already carry the INIT preset's name, so this marker makes a load
        // that did nothing fail the name check.
        processor.presetName = "not loaded";
        processor.loadPresetFile (file.getFullPathName());

        EXPECT_EQ (processor.presetName, file.getFileNameWithoutExtension());
        EXPECT_TRUE (seen.insert (valuesOf (processor)).second) << file.getFileName() << " repeats another preset";
        EXPECT_EQ (file.getParentDirectory().getParentDirectory(), juce::File (VORTIQ_PRESETS_DIR)) << "one sub-folder down";
        EXPECT_FALSE (file.loadFileAsString().contains ("CurrentWidth"));
    }
}

TEST (FactoryPresets, InitIsFoundAtStartUpAndHoldsTheDefaults)
{
    ScopedRootFolder root;
    // The files must be in place before the processor is built, because its constructor looks for
    // the INIT preset; no load is called here.
    ASSERT_TRUE (juce::File (VORTIQ_PRESETS_DIR).copyDirectoryTo (root.presetsFolder()));

    VortiqAudioProcessor processor;
    EXPECT_EQ (processor.presetName, "00 - INIT");
    EXPECT_EQ (valuesOf (processor), defaultsOf (processor));
}

TEST (FactoryPresets, SyncedPresetsLandOnTheirDivision)
{
    const struct
    {
        const char* name;
        const char* division;
    } cases[] = {{"Sync Quarter Notes", "1/4"}, {"Sync Eighth Notes", "1/8"}, {"Sync Whole Bar", "1/1"}};

    for (const auto& c : cases)
    {
        const auto file = juce::File (VORTIQ_PRESETS_DIR).getChildFile ("03 Synced").getChildFile (juce::String (c.name) + ".hvp");
        auto processor = std::make_unique<VortiqAudioProcessor>();
        processor->setRateAndBufferSizeDetails (48000.0, 256);
        processor->prepareToPlay (48000.0, 256);
        // Loaded after prepareToPlay, since a first prepare puts the values back to their defaults
        // when no state was restored.
        processor->loadPresetFile (file.getFullPathName());

        juce::AudioBuffer<float> buffer (2, 256);
        buffer.clear();
        juce::MidiBuffer midi;
        // The block carries SYNC and SPEED over to the engine, so syncActive is read after it.
        processor->processBlock (buffer, midi);

        EXPECT_TRUE (processor->syncActive) << c.name;
        EXPECT_EQ (processor->speedParam->getCurrentValueAsText(), c.division) << c.name;
    }
}
