/*
 * Drives the editor and the processor from both ends and checks that they agree: host writes must
 * reach the controls, and clicks, drags and lock menus must reach the parameters and the lock
 * table. HostView records what a host would see. Much of this travels through the message loop or
 * the editor's timer, so the tests pump messages with settle() or pumpUntil() before they look, or
 * call timerCallback() directly when a single tick is to be tested.
 */
#include "EditorTestSupport.h"

#include "components/LockMenu.h"

namespace editortest
{
namespace
{
/** Counts the host-side view of parameter writes: values and gesture brackets. */
struct HostView : juce::AudioProcessorListener
{
    void audioProcessorParameterChanged (juce::AudioProcessor*, int index, float value) override
    {
        // Value changes and gestures go into separate lists, so a test can count the values
        // written without caring where the gesture began.
        changes.add ({ index, value });
    }
    void audioProcessorChanged (juce::AudioProcessor*, const ChangeDetails&) override
    {
    }
    void audioProcessorParameterChangeGestureBegin (juce::AudioProcessor*, int index) override
    {
        gestures.add ("begin " + juce::String (index));
    }
    void audioProcessorParameterChangeGestureEnd (juce::AudioProcessor*, int index) override
    {
        gestures.add ("end " + juce::String (index));
    }

    juce::Array<std::pair<int, float>> changes;
    juce::StringArray gestures;
};

} // namespace

using EditorBindings = EditorTest;

TEST_F (EditorBindings, HostAutomationReachesTheControlsWithinATick)
{
    openEditor();
    processor->mixParam->setValueNotifyingHost (0.3f);
    processor->speedParam->setValueNotifyingHost (0.9f);
    processor->powerParam->setValueNotifyingHost (0.0f);
    processor->hqParam->setValueNotifyingHost (0.5f);
    processor->syncParam->setValueNotifyingHost (0.5f);
    // Vintage is written last and is the control waited for, so once its button is on, the values
    // written before it should be showing as well.
    processor->vintageParam->setValueNotifyingHost (1.0f);
    // One timer tick carries everything; a loaded machine may deliver it late.
    ASSERT_TRUE (guitest::pumpUntil ([&]
                                     { return editor->vintageButton->getToggleState(); }));

    EXPECT_FLOAT_EQ ((float)editor->mixKnob->getValue(), 0.3f);
    EXPECT_FLOAT_EQ ((float)editor->speedSlider->getValue(), 0.9f);
    EXPECT_EQ (editor->powerLed->getCurrentFrameIndex(), 0);
    EXPECT_TRUE (editor->hqButton->getToggleState()) << "HQ is on from one half";
    EXPECT_FALSE (editor->syncButton->getToggleState()) << "the switches need more than one half";
    EXPECT_TRUE (editor->vintageButton->getToggleState());
    EXPECT_EQ (editor->mixLabel.getText(), "MIX");
}

TEST_F (EditorBindings, KnobDragWritesWithOneGestureAndShowsItsValue)
{
    openEditor();
    OnScreen window (*editor);
    HostView host;
    processor->addListener (&host);

    juce::String captionWhileHeld;
    // The callback runs while the mouse is still held, which is the only time the caption shows a
    // value instead of its name. The drag goes upwards, as negative y is up.
    drag (*editor, *editor->outputGainKnob, { 0.0f, -40.0f }, [&]
          {
        guitest::pumpUntil ([&] { return editor->outputGainLabel.getText() != "OUT"; });
        captionWhileHeld = editor->outputGainLabel.getText(); });

    EXPECT_GT (processor->outputGainParam->getValue(), 0.5f);
    // Exactly one begin and one end are allowed for the whole drag, however many values lie
    // between them. Index 6 is the output gain's place in the processor's parameter list.
    EXPECT_EQ (host.gestures, juce::StringArray ({ "begin 6", "end 6" }));
    EXPECT_GT (host.changes.size(), 1);
    EXPECT_TRUE (captionWhileHeld.endsWith ("dB")) << captionWhileHeld;
    // The caption must equal the parameter's own text for the final value, so the editor may not
    // format the number in a way of its own.
    EXPECT_EQ (captionWhileHeld, processor->outputGainParam->getText (processor->outputGainParam->getValue(), 2));

    EXPECT_TRUE (guitest::pumpUntil ([&]
                                     { return editor->outputGainLabel.getText() == "OUT"; },
                                     1500));
    // The listener is a local object and has to be removed before it goes out of scope. The checks
    // above are EXPECTs, which do not leave the test early, so this line is reached.
    processor->removeListener (&host);
}

TEST_F (EditorBindings, StartingADragMarksThePresetButSwitchesDoNot)
{
    // The preset is written before the editor opens, because its name must already be showing at
    // the first check.
    writePreset (presets().getChildFile ("Bank/00 - INIT.hvp"), 0.5f);
    openEditor();
    OnScreen window (*editor);
    ASSERT_EQ (shownPresetText(), "00 - INIT");

    // triggerClick() only posts a message; the click itself happens while settle() pumps the loop.
    editor->syncButton->triggerClick();
    editor->vintageButton->triggerClick();
    settle();
    EXPECT_EQ (shownPresetText(), "00 - INIT");
    EXPECT_EQ (processor->syncParam->getValue(), 1.0f);
    EXPECT_EQ (processor->vintageParam->getValue(), 1.0f);

    // The empty offset moves the mouse nowhere, so it is the start of the drag, not a new value,
    // that must add the asterisk.
    drag (*editor, *editor->speedSlider, {});
    settle();
    EXPECT_EQ (shownPresetText(), "00 - INIT*");
    EXPECT_TRUE (processor->settings->presetModified);
}

TEST_F (EditorBindings, ButtonsWriteTheirParameters)
{
    openEditor();

    struct Case
    {
        float powerBefore, powerAfter;
    };

    // Only an exact 0 switches Power on; anything else, such as an automated 0.3, switches it off.
    for (const auto& c : { Case{ 1.0f, 0.0f }, Case{ 0.0f, 1.0f }, Case{ 0.3f, 0.0f } })
    {
        // The starting value is written straight to the parameter, so each case is independent of
        // what the click before it left behind.
        processor->powerParam->setValueNotifyingHost (c.powerBefore);
        editor->footswitch.triggerClick();
        settle (30);
        EXPECT_EQ (processor->powerParam->getValue(), c.powerAfter) << c.powerBefore;
    }

    editor->hqButton->triggerClick();
    settle (30);
    EXPECT_EQ (processor->hqParam->getValue(), 1.0f);
    editor->hqButton->triggerClick();
    settle (30);
    EXPECT_EQ (processor->hqParam->getValue(), 0.0f);
}

TEST_F (EditorBindings, LockMenusReachTheLockTable)
{
    createProcessor();
    // The locks are set before the editor exists, to show that it takes them over on opening
    // instead of writing its own unlocked flags into the table.
    processor->parameterLocks[2] = 1;
    processor->parameterLocks[0] = 1;
    openEditor();

    EXPECT_TRUE (editor->speedSlider->locked) << "the knob starts from the table";
    settle (80);
    EXPECT_EQ (processor->parameterLocks[0], 1) << "the footswitch's flag must not undo another parameter's lock";
    EXPECT_EQ (processor->parameterLocks[2], 1);

    // Both flags are raised before the same tick to test which one wins. Unlocking everything must
    // beat the footswitch's new lock, and the request must clear itself so that it does not act
    // again on the next tick.
    editor->speedSlider->unlockAllRequested = true;
    editor->footswitch.locked = true;
    editor->timerCallback();
    EXPECT_FALSE (editor->speedSlider->locked);
    EXPECT_FALSE (editor->footswitch.locked);
    EXPECT_FALSE (editor->speedSlider->unlockAllRequested);
    EXPECT_EQ (processor->parameterLocks[2], 0);
    EXPECT_EQ (processor->parameterLocks[1], 0);

    // The menu's result handler is called directly, as if the item had been chosen. It changes the
    // knob, and the tick that follows carries the lock into the table.
    halvane::FilmStripKnob::lockMenuResult (halvane::LockMenu::lockParameter, editor->speedSlider.get());
    editor->timerCallback();
    EXPECT_EQ (processor->parameterLocks[2], 1);
}

TEST_F (EditorBindings, TicksWithoutChangesRepaintNothing)
{
    // Every child is transparent, so any repaint in the window paints the editor too.
    struct CountingEditor : VortiqAudioProcessorEditor
    {
        using VortiqAudioProcessorEditor::VortiqAudioProcessorEditor;

        void paint (juce::Graphics& g) override
        {
            // Counting happens before the normal painting, which still runs so that the editor
            // behaves as usual.
            ++paints;
            VortiqAudioProcessorEditor::paint (g);
        }

        int paints = 0;
    };

    createProcessor();
    auto counting = std::make_unique<CountingEditor> (*processor, std::make_unique<ScriptedDialogs> (script));
    // The reference is taken before ownership moves to the base-class pointer. Moving a unique_ptr
    // does not move the object, so view stays valid and still reaches the paint count.
    auto& view = *counting;
    editor = std::move (counting);
    OnScreen window (*editor);
    // The window has settled once a quarter of a second passes without a paint.
    ASSERT_TRUE (guitest::pumpUntil ([&]
                                     {
                                         // At least one paint is required, because a window that
                                         // has not been drawn yet is just as quiet as one that has
                                         // settled.
                                         const auto before = view.paints;
                                         settle (250);
                                         return before > 0 && view.paints == before; },
                                     5000));

    // The count restarts here, so the opening paints do not hide one caused by an idle tick.
    view.paints = 0;
    settle (500);
    EXPECT_EQ (view.paints, 0) << "ten idle ticks";

    // A real change must still cause a paint; otherwise an editor that never repainted would pass
    // the check above.
    processor->mixParam->setValueNotifyingHost (0.2f);
    settle (150);
    EXPECT_GT (view.paints, 0) << "a changed value is drawn";
}
} // namespace editortest
