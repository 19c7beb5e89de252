// The preset bar and the host's program list stay in step while the editor is open.

#include "EditorTestSupport.h"

namespace editortest
{
namespace
{
// Program 7 has to be the preset called Vintage Slow: the tests pair this number with that text in
// both directions.
constexpr int vintageSlow = 7;

class HostPrograms : public EditorTest
{
protected:
    HostPrograms()
    {
        // The presets are copied in before the processor and the editor are created, so both start
        // with a full folder.
        juce::File (VORTIQ_SOURCE_DIR).getChildFile ("presets").copyDirectoryTo (presets());
        createProcessor();
        openEditor();
    }

    int listed (const juce::String& name) const
    {
        // Gives -1 for a name the menu does not list, which is why a position is checked before it
        // is used.
        return editor->presetMenu.presetNames.indexOf (name);
    }
};
} // namespace

TEST_F (HostPrograms, AProgramTheHostChoosesShowsInTheOpenPresetBar)
{
    processor->setCurrentProgram (vintageSlow);
    settle();
    EXPECT_EQ (shownPresetText(), "Vintage Slow");
    EXPECT_EQ (editor->presetMenu.currentIndex, listed ("Vintage Slow"));

    // A change marks the preset; the host keeps showing its program.
    editor->randButton->triggerClick();
    settle();
    EXPECT_EQ (shownPresetText(), "Vintage Slow*");
    EXPECT_EQ (processor->getCurrentProgram(), vintageSlow);
}

TEST_F (HostPrograms, AProjectTheHostRestoresShowsItsPresetAndMark)
{
    // The other processor is gone before the restore begins, so the bytes in this block are all
    // that carries over.
    juce::MemoryBlock project;
    {
        VortiqAudioProcessor other;
        other.setCurrentProgram (2);
        other.settings->presetModified = true;
        other.getStateInformation (project);
    }

    processor->setStateInformation (project.getData(), static_cast<int> (project.getSize()));
    settle();
    EXPECT_EQ (shownPresetText(), "Gentle Swirl*");
    EXPECT_EQ (processor->getCurrentProgram(), 2);
}

TEST_F (HostPrograms, AFactoryPresetChosenInThePedalIsTheHostsProgram)
{
    const auto position = listed ("Vintage Slow");
    ASSERT_GE (position, 0);
    // Index and text are set by hand in place of a click; the asynchronous notification is
    // delivered while settle() runs.
    editor->presetMenu.currentIndex = position;
    editor->presetMenu.setText ("Vintage Slow", juce::sendNotificationAsync);
    settle();

    EXPECT_EQ (processor->getCurrentProgram(), vintageSlow);
    EXPECT_EQ (shownPresetText(), "Vintage Slow");
}
} // namespace editortest
