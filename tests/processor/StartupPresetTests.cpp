// The preset named "00 - INIT" in a sub-folder of the presets folder is applied at construction.

#include "StateHelpers.h"
#include "TemporaryRootFolder.h"

#include <gtest/gtest.h>

using namespace testing_support;

namespace
{
// Returns void because ASSERT_TRUE needs that. A failed save ends only this helper, not the test
// that called it.
void writePreset (const juce::File& file, const ParameterValues& values)
{
    file.getParentDirectory().createDirectory();
    // The writer is a full processor and may itself pick up a start-up preset already on disk, as
    // in the second call of FirstSubFolderByNameWins. Setting the values after construction
    // replaces what it loaded.
    VortiqAudioProcessor writer;
    setValues (writer, values);
    ASSERT_TRUE (writer.savePresetFile (file));
}
} // namespace

TEST (StartupPreset, IsAppliedAndSurvivesTheFirstPrepare)
{
    // Declared before the processor, so it is destroyed after it.
    ScopedRootFolder root;
    writePreset (root.presetsFolder().getChildFile ("Factory/00 - INIT.hvp"), distinctValues);

    VortiqAudioProcessor processor;
    EXPECT_EQ (processor.presetName, "00 - INIT");
    EXPECT_EQ (processor.presetIndex, 0.0f);
    EXPECT_TRUE (processor.stateRestoredBeforeFirstPrepare);
    EXPECT_EQ (valuesOf (processor), distinctValues);

    // A direct prepareToPlay call does not update the rate and block size that JUCE's base class
    // reports, so they are set first, as a host wrapper would do.
    processor.setRateAndBufferSizeDetails (44100.0, 128);
    processor.prepareToPlay (44100.0, 128);
    EXPECT_EQ (valuesOf (processor), distinctValues);
}

TEST (StartupPreset, OnlyAnExactMatchOneFolderDownCounts)
{
    // In turn: no folder down, two folders down, different letter case, another extension, and a
    // longer name.
    const struct
    {
        const char* where;
    } cases[] = {{"00 - INIT.hvp"},
                 {"Factory/Deeper/00 - INIT.hvp"},
                 {"Factory/00 - init.hvp"},
                 {"Factory/00 - INIT.xml"},
                 {"Factory/00 - INIT copy.hvp"}};

    for (const auto& c : cases)
    {
        ScopedRootFolder root;
        writePreset (root.presetsFolder().getChildFile (c.where), distinctValues);
        // A directory with the exact name at the right depth is present in every case and must not
        // count as a preset either.
        root.presetsFolder().getChildFile ("Other/00 - INIT.hvp").createDirectory();

        VortiqAudioProcessor processor;
        EXPECT_EQ (processor.presetName, "") << c.where;
        EXPECT_FALSE (processor.stateRestoredBeforeFirstPrepare) << c.where;

        processor.setRateAndBufferSizeDetails (44100.0, 128);
        processor.prepareToPlay (44100.0, 128);
        EXPECT_EQ (valuesOf (processor), defaultsOf (processor)) << c.where;
    }
}

TEST (StartupPreset, FirstSubFolderByNameWins)
{
    ScopedRootFolder root;
    auto other = distinctValues;
    other[7] = 0.1f;
    // B is written first, so a search that went by creation order would pick it. The two sets
    // differ only in entry 7, which is enough to tell which file was applied.
    writePreset (root.presetsFolder().getChildFile ("B/00 - INIT.hvp"), other);
    writePreset (root.presetsFolder().getChildFile ("A/00 - INIT.hvp"), distinctValues);

    VortiqAudioProcessor processor;
    EXPECT_EQ (valuesOf (processor), distinctValues);
}

TEST (StartupPreset, BrokenFileIsIgnored)
{
    ScopedRootFolder root;
    const auto file = root.presetsFolder().getChildFile ("Factory/00 - INIT.hvp");
    file.getParentDirectory().createDirectory();
    // The text stops before the closing "/>", so the name and Speed are readable but the element
    // is not complete. Neither may be applied.
    file.replaceWithText ("<Vortiq_Preset presetName=\"x\" Speed=\"0.9\"");

    VortiqAudioProcessor processor;
    EXPECT_EQ (processor.presetName, "");
    EXPECT_EQ (valuesOf (processor), defaultsOf (processor));
}
