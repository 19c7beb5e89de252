/*
 * Sends key presses to the open editor and checks three things: which control holds the focus,
 * what the processor's parameters become, and whether the key was used or is left for the host.
 * The fixture writes one preset, opens the editor in a real window and settles the focus before a
 * test's first key. Each press returns at once with the used-or-not answer, while effects that may
 * come later are awaited with pumpUntil or settle. Controls are told apart by their component
 * names, so those names are part of what is tested.
 */
#include "EditorTestSupport.h"

// The pedal played from the keyboard: keys go in through the window's peer, as the window
// system delivers them, and the host's side is read from the processor.

namespace editortest
{
namespace
{
/** Counts the gesture brackets the host sees. */
struct GestureCount : juce::AudioProcessorListener
{
    void audioProcessorParameterChanged (juce::AudioProcessor*, int, float) override
    {
    }
    void audioProcessorChanged (juce::AudioProcessor*, const ChangeDetails&) override
    {
    }
    void audioProcessorParameterChangeGestureBegin (juce::AudioProcessor*, int index) override
    {
        // Order, kind and parameter index go into one list of texts, so a single comparison
        // catches a missing end, a second gesture or the wrong parameter.
        gestures.add ("begin " + juce::String (index));
    }
    void audioProcessorParameterChangeGestureEnd (juce::AudioProcessor*, int index) override
    {
        gestures.add ("end " + juce::String (index));
    }

    juce::StringArray gestures;
};

class EditorKeyboard : public EditorTest
{
protected:
    void SetUp() override
    {
        // The preset is on disk before the editor opens. Its Speed of 0.35 differs from the 0.8 of
        // the preset that a later test adds, so loading that one is visible.
        writePreset (presets().getChildFile ("Bank/00 - INIT.hvp"), 0.35f);
        openEditor();
        // The editor needs a window before anything below it: without one it has no peer, and no
        // control can take the focus.
        window = std::make_unique<OnScreen> (*editor);
        // Focusing a control asks the window system for the window's focus; its answer comes
        // later and gives the focus to the pedal itself, as when a user activates the window.
        // That has to happen before the first key, not in the middle of a test.
        editor->speedSlider->grabKeyboardFocus();
        editor->repaint();
        editor->getPeer()->performAnyPendingRepaintsNow();
        guitest::pumpUntil ([&]
                            { return editor->hasKeyboardFocus (false); });
        editor->grabKeyboardFocus();
        settle();
    }

    void TearDown() override
    {
        // An open menu is modal and would reach into the next test, so it is dismissed first. The
        // window then goes while the editor it refers to still exists.
        juce::PopupMenu::dismissAllActiveMenus();
        window.reset();
    }

    bool press (const juce::KeyPress& key)
    {
        // True means that some component used the key; false means it is left over, which the
        // tests read as going on to the host.
        return editor->getPeer()->handleKeyPress (key);
    }

    bool press (int keyCode, juce::ModifierKeys mods = {})
    {
        // The text character is 0, so a control has to recognise these keys by key code alone.
        return press (juce::KeyPress (keyCode, mods, 0));
    }

    juce::String focusedName() const
    {
        // With no focus at all the result is still a text, so a failed comparison prints a
        // readable name.
        auto* focused = juce::Component::getCurrentlyFocusedComponent();
        return focused != nullptr ? focused->getName() : "(nothing)";
    }

    std::unique_ptr<OnScreen> window;
};

// The full Tab cycle of 17 stops. The focus mark test relies on neighbours in it too: hqButton is
// second, and moreButton comes right after mixKnob.
const juce::StringArray tabOrder{ "logoMenu", "hqButton", "randButton", "resetButton", "prevButton", "presetMenu", "nextButton", "saveButton", "delButton", "speedSlider", "footswitch", "vintageButton", "syncButton", "inputGainKnob", "outputGainKnob", "mixKnob", "moreButton" };
} // namespace

TEST_F (EditorKeyboard, TabWalksThePedalInItsOrderBothWaysAndWraps)
{
    editor->grabKeyboardFocus();
    ASSERT_TRUE (editor->hasKeyboardFocus (false));

    juce::StringArray forwards;
    // One press more than there are stops: the 18th has to wrap from moreButton to logoMenu, which
    // is why the expected list ends with its first entry again.
    for (int i = 0; i <= tabOrder.size(); ++i)
    {
        EXPECT_TRUE (press (juce::KeyPress::tabKey));
        forwards.add (focusedName());
    }

    auto expected = tabOrder;
    expected.add (tabOrder[0]);
    EXPECT_EQ (forwards, expected);

    juce::StringArray backwards;
    // The walk starts on logoMenu, where the wrap left it. The first Shift+Tab therefore wraps
    // back to moreButton, and 17 presses end on logoMenu, exactly the reversed list.
    for (int i = 0; i < tabOrder.size(); ++i)
    {
        press (juce::KeyPress::tabKey, juce::ModifierKeys::shiftModifier);
        backwards.add (focusedName());
    }

    juce::StringArray reversed;
    for (int i = tabOrder.size(); --i >= 0;)
        reversed.add (tabOrder[i]);
    EXPECT_EQ (backwards, reversed);
}

TEST_F (EditorKeyboard, TheFocusMarkFollowsTabButNeverAClick)
{
    editor->grabKeyboardFocus();
    press (juce::KeyPress::tabKey);
    press (juce::KeyPress::tabKey);
    // From the editor itself the first Tab lands on logoMenu and the second on hqButton.
    ASSERT_EQ (focusedName(), "hqButton");
    ASSERT_TRUE (guitest::pumpUntil ([&]
                                     { return editor->focusMark.isVisible(); }));
    EXPECT_EQ (editor->focusMark.getTarget(), editor->hqButton.get());
    EXPECT_TRUE (editor->focusMark.getBounds().contains (editor->hqButton->getBounds()));
    EXPECT_TRUE (editor->getIndexOfChildComponent (&editor->focusMark) == editor->getNumChildComponents() - 1) << "drawn over the controls";

    // A click on a knob gives it the focus, but no mark.
    drag (*editor, *editor->mixKnob, {});
    // That something stays hidden cannot be awaited as a condition, so the loop runs for a fixed
    // time in which a late mark would show itself.
    settle();
    EXPECT_EQ (focusedName(), "mixKnob");
    EXPECT_FALSE (editor->focusMark.isVisible());

    // Back on the keyboard, the mark comes back with the next move.
    press (juce::KeyPress::tabKey);
    ASSERT_TRUE (guitest::pumpUntil ([&]
                                     { return editor->focusMark.isVisible(); }));
    // Tab continues from the clicked mixKnob, not from hqButton where the keyboard last was.
    EXPECT_EQ (editor->focusMark.getTarget(), editor->moreButton.get());
}

TEST_F (EditorKeyboard, KnobKeysStepAndEachKeyIsOneHostGesture)
{
    struct Case
    {
        int key;
        juce::ModifierKeys mods;
        float expected;
    };

    const auto shift = juce::ModifierKeys (juce::ModifierKeys::shiftModifier);
    // Each row starts at 0.5: an arrow moves by 0.01, with Shift by 0.001, a page key by 0.1, and
    // Home and End go to the limits. End has to stay the last row, because the check after the
    // loop needs the value at 1.0.
    const Case cases[] = {
        { juce::KeyPress::upKey, {}, 0.51f },
        { juce::KeyPress::rightKey, {}, 0.51f },
        { juce::KeyPress::downKey, {}, 0.49f },
        { juce::KeyPress::leftKey, {}, 0.49f },
        { juce::KeyPress::upKey, shift, 0.501f },
        { juce::KeyPress::downKey, shift, 0.499f },
        { juce::KeyPress::pageUpKey, {}, 0.6f },
        { juce::KeyPress::pageDownKey, {}, 0.4f },
        { juce::KeyPress::homeKey, {}, 0.0f },
        { juce::KeyPress::endKey, {}, 1.0f },
    };

    GestureCount host;
    processor->addListener (&host);
    editor->outputGainKnob->grabKeyboardFocus();

    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::KeyPress (c.key, c.mods, 0).getTextDescription().toStdString());
        // Back to the middle for each row, so no step builds on the one before. The knob follows
        // the parameter with a delay and is awaited; comparing exactly works because 0.5 has an
        // exact binary form.
        processor->outputGainParam->setValueNotifyingHost (0.5f);
        ASSERT_TRUE (guitest::pumpUntil ([&]
                                         { return editor->outputGainKnob->getValue() == 0.5; }));
        // Cleared after the reset, so that only what the key itself causes is compared.
        host.gestures.clear();

        EXPECT_TRUE (press (c.key, c.mods));
        // Values such as 0.51 have no exact float form, hence the small tolerance.
        EXPECT_NEAR (processor->outputGainParam->getValue(), c.expected, 1.0e-6f);
        // Index 6 is the output gain. Exactly one begin and one end are accepted, in that order.
        EXPECT_EQ (host.gestures, juce::StringArray ({ "begin 6", "end 6" }));
    }

    // At an end the key is still the knob's, but tells the host nothing.
    ASSERT_EQ (processor->outputGainParam->getValue(), 1.0f);
    host.gestures.clear();
    EXPECT_TRUE (press (juce::KeyPress::endKey));
    EXPECT_TRUE (press (juce::KeyPress::upKey));
    EXPECT_TRUE (host.gestures.isEmpty());
    processor->removeListener (&host);
}

TEST_F (EditorKeyboard, KeysThePedalDoesNotUseGoOnToTheHost)
{
    struct Case
    {
        juce::Component* control;
        juce::KeyPress key;
    };

    const auto ctrl = juce::ModifierKeys (juce::ModifierKeys::ctrlModifier);
    // The rows cover keys no control wants, a knob key spoilt by Ctrl, and arrows on a switch or a
    // closed menu, where they must neither flip nor open anything.
    const Case cases[] = {
        { editor->speedSlider.get(), juce::KeyPress (juce::KeyPress::spaceKey) },
        { editor->speedSlider.get(), juce::KeyPress ('a') },
        { editor->speedSlider.get(), juce::KeyPress (juce::KeyPress::upKey, ctrl, 0) },
        { editor->mixKnob.get(), juce::KeyPress (juce::KeyPress::escapeKey) },
        { editor->syncButton.get(), juce::KeyPress (juce::KeyPress::upKey) },
        { &editor->footswitch, juce::KeyPress ('z', ctrl, 0) },
        { &editor->presetMenu, juce::KeyPress (juce::KeyPress::downKey) },
        { &editor->logoMenu, juce::KeyPress (juce::KeyPress::upKey) },
        { editor->saveButton.get(), juce::KeyPress ('s') },
    };

    // Noted before the first key, to show afterwards that the refused keys left nothing changed.
    const auto speedBefore = processor->speedParam->getValue();
    const auto presetBefore = editor->presetMenu.getText();

    for (const auto& c : cases)
    {
        SCOPED_TRACE ((c.control->getName() + " " + c.key.getTextDescription()).toStdString());
        // JUCE offers a key to the focused component first and then to its parents, so a false
        // result means that neither the control nor the editor around it took the key.
        c.control->grabKeyboardFocus();
        EXPECT_FALSE (press (c.key));
        EXPECT_EQ (juce::ModalComponentManager::getInstance()->getNumModalComponents(), 0) << "no menu or dialog opened";
    }

    // A refused key could still have started something that acts later, so the loop runs before
    // the values are compared.
    settle();
    EXPECT_EQ (processor->speedParam->getValue(), speedBefore);
    EXPECT_EQ (editor->presetMenu.getText(), presetBefore);
    EXPECT_EQ (processor->syncParam->getValue(), 0.0f);
    EXPECT_EQ (processor->powerParam->getValue(), 1.0f);
}

TEST_F (EditorKeyboard, SpaceAndReturnFlipSwitchesAndPressButtons)
{
    struct Case
    {
        juce::Component* control;
        int key;
        HV_NewFloatParameter* parameter;
        float after;
    };

    // The order of the rows matters, as each switch keeps its state. Space takes Sync from 0 to 1
    // and Return takes it back to 0; the footswitch starts at 1, so it goes to 0 and then to 1
    // again.
    const Case cases[] = {
        { editor->syncButton.get(), juce::KeyPress::spaceKey, processor->syncParam, 1.0f },
        { editor->syncButton.get(), juce::KeyPress::returnKey, processor->syncParam, 0.0f },
        { editor->vintageButton.get(), juce::KeyPress::spaceKey, processor->vintageParam, 1.0f },
        { editor->hqButton.get(), juce::KeyPress::spaceKey, processor->hqParam, 1.0f },
        { &editor->footswitch, juce::KeyPress::spaceKey, processor->powerParam, 0.0f },
        { &editor->footswitch, juce::KeyPress::returnKey, processor->powerParam, 1.0f },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE ((c.control->getName() + " " + juce::String (c.key)).toStdString());
        c.control->grabKeyboardFocus();
        EXPECT_TRUE (press (c.key));
        // The value is awaited because it need not have changed yet when the key press returns.
        // Switch values are exactly 0 or 1, so no tolerance is needed.
        EXPECT_TRUE (guitest::pumpUntil ([&]
                                         { return c.parameter->getValue() == c.after; }));
    }

    // A command button runs its command: Randomise changes Speed and marks the preset.
    editor->randButton->grabKeyboardFocus();
    EXPECT_TRUE (press (juce::KeyPress::spaceKey));
    EXPECT_TRUE (guitest::pumpUntil ([&]
                                     { return editor->presetMenu.getText().endsWith ("*"); }));
}

TEST_F (EditorKeyboard, MenusOpenFromTheKeyboardAndEscapeLeavesTheFocusOnThem)
{
    // The casts give both menus the one common type that the braced list needs.
    for (auto* menu : { (juce::ComboBox*)&editor->presetMenu, (juce::ComboBox*)&editor->logoMenu })
    {
        for (const auto key : { juce::KeyPress::spaceKey, juce::KeyPress::returnKey })
        {
            SCOPED_TRACE ((menu->getName() + " " + juce::String (key)).toStdString());
            menu->grabKeyboardFocus();
            EXPECT_TRUE (press (key));
            // An open menu counts as a modal component. Without one the Escape below would prove
            // nothing, so the test stops here if none appears.
            ASSERT_TRUE (guitest::pumpUntil ([&]
                                             { return juce::ModalComponentManager::getInstance()->getNumModalComponents() > 0; }));

            // The key goes in through the editor's peer as before; JUCE hands it to the modal
            // component, here the menu, while that blocks the focused control.
            EXPECT_TRUE (press (juce::KeyPress::escapeKey));
            // Both conditions are needed: the menu window has to be gone, and the combo box must
            // no longer count its popup as open, or the next key would meet a half-closed menu.
            EXPECT_TRUE (guitest::pumpUntil ([&]
                                             { return juce::ModalComponentManager::getInstance()->getNumModalComponents() == 0 && ! menu->isPopupActive(); }));
            EXPECT_EQ (focusedName(), menu->getName());
        }
    }
}

TEST_F (EditorKeyboard, ThePresetMenuIsChosenFromWithArrowsAndReturn)
{
    // Written while the editor is already open, so the menu has to take in a file that was not
    // there at the start.
    writePreset (presets().getChildFile ("Bank/01 - Second.hvp"), 0.8f);
    editor->presetMenu.grabKeyboardFocus();
    press (juce::KeyPress::spaceKey);
    ASSERT_TRUE (guitest::pumpUntil ([&]
                                     { return juce::ModalComponentManager::getInstance()->getNumModalComponents() > 0; }));

    // Into the bank's sub-menu, down to the second preset, and choose it.
    for (const auto key : { juce::KeyPress::downKey, juce::KeyPress::rightKey, juce::KeyPress::downKey, juce::KeyPress::returnKey })
    {
        press (key);
        // Each key acts on the highlight or sub-menu that the one before it produced, so the menu
        // gets time to react in between.
        settle (30);
    }

    EXPECT_TRUE (guitest::pumpUntil ([&]
                                     { return editor->presetMenu.getText() == "01 - Second"; }));
    // The name in the bar does not prove that the preset was loaded, so its Speed is awaited as
    // well.
    EXPECT_TRUE (guitest::pumpUntil ([&]
                                     { return std::abs (processor->speedParam->getValue() - 0.8f) < 1.0e-6f; }));
    EXPECT_EQ (focusedName(), "presetMenu");
}

TEST_F (EditorKeyboard, EscapeClosesTheAboutPanelAndGivesTheFocusBack)
{
    // The menu takes the focus first, so that there is a known place for it to return to.
    editor->logoMenu.grabKeyboardFocus();
    editor->aboutOverlay.setVisible (true);
    // Checked without running the loop: showing the panel has to move the focus in the same call.
    EXPECT_TRUE (editor->aboutOverlay.aboutBox.closeButton.hasKeyboardFocus (false));

    // Tab stays inside the panel while it covers the pedal.
    press (juce::KeyPress::tabKey);
    // isParentOf accepts a child at any depth, and it is false when nothing has the focus, so
    // losing the focus fails here as well.
    EXPECT_TRUE (editor->aboutOverlay.isParentOf (juce::Component::getCurrentlyFocusedComponent()));

    EXPECT_TRUE (press (juce::KeyPress::escapeKey));
    // Again no waiting: once the key press returns, the panel is hidden and the focus is back.
    EXPECT_FALSE (editor->aboutOverlay.isVisible());
    EXPECT_EQ (focusedName(), "logoMenu");
}
} // namespace editortest
