/*
 * Walks the tree of accessibility handlers below the editor, checks roles, titles, values and
 * actions, and then works the controls through those same handlers. The fixture writes a preset,
 * opens the editor and puts it in a window before each test; the helpers look elements up by
 * component name. Changes are followed both ways: a parameter write has to reach an element's
 * text, and an action on an element has to reach the parameter. Where a result may come later, the
 * tests wait with guitest::pumpUntil instead of checking at once.
 */
#include "EditorTestSupport.h"

// The editor read from outside as a screen reader reads it: through the accessibility
// handlers JUCE hands to the platform, on a real window.

namespace editortest
{
namespace
{
using Role = juce::AccessibilityRole;
using Action = juce::AccessibilityActionType;

// Appends all descendants depth first, each element ahead of its own children, and leaves out
// parent itself. If A holds A1 and is followed by B, the result is A, A1, B.
void collect (const juce::AccessibilityHandler& parent, std::vector<juce::AccessibilityHandler*>& out)
{
    for (auto* child : parent.getChildren())
    {
        out.push_back (child);
        collect (*child, out);
    }
}

/** Every element under the editor, in the order a screen reader walks them. */
std::vector<juce::AccessibilityHandler*> elementsOf (juce::Component& editor)
{
    std::vector<juce::AccessibilityHandler*> all;

    // Without a handler for the editor the list stays empty, and a lookup by name then gives null.
    if (auto* top = editor.getAccessibilityHandler())
        collect (*top, all);

    return all;
}

// Matches the component's name, such as "mixKnob", and not the title a user hears, such as "Mix".
// Walks the tree afresh on every call and returns the first match, or null if there is none.
juce::AccessibilityHandler* elementNamed (juce::Component& editor, const juce::String& componentName)
{
    for (auto* element : elementsOf (editor))
        if (element->getComponent().getName() == componentName)
            return element;

    return nullptr;
}

// Gives "(none)" for an element without a value interface, which keeps that case apart from an
// element whose value is an empty text.
juce::String valueText (const juce::AccessibilityHandler& element)
{
    auto* value = element.getValueInterface();
    return value != nullptr ? value->getCurrentValueAsString() : "(none)";
}

/** Counts the host-side view of parameter writes: values and gesture brackets. */
struct HostView : juce::AudioProcessorListener
{
    void audioProcessorParameterChanged (juce::AudioProcessor*, int, float) override
    {
        ++changes;
    }
    // Empty because the listener interface requires an override, and these tests have no use for
    // the callback.
    void audioProcessorChanged (juce::AudioProcessor*, const ChangeDetails&) override
    {
    }
    void audioProcessorParameterChangeGestureBegin (juce::AudioProcessor*, int index) override
    {
        // The index goes into the text so that one comparison covers the order of the brackets and
        // the parameter they belong to.
        gestures.add ("begin " + juce::String (index));
    }
    void audioProcessorParameterChangeGestureEnd (juce::AudioProcessor*, int index) override
    {
        gestures.add ("end " + juce::String (index));
    }

    int changes = 0;
    juce::StringArray gestures;
};

class EditorAccessibility : public EditorTest
{
protected:
    void SetUp() override
    {
        // The expectations below depend on this preset: its file name appears as the preset menu's
        // value, "00 - INIT", and Speed is expected to read 35%.
        writePreset (presets().getChildFile ("Bank/00 - INIT.hvp"), 0.35f);
        openEditor();
        // JUCE hands out accessibility handlers only for components that sit in a native window,
        // so without this elementsOf would find nothing.
        window = std::make_unique<OnScreen> (*editor);
        settle();
    }

    void TearDown() override
    {
        // Takes the window down while the editor it was built on still exists, as the base class's
        // members outlive this call.
        window.reset();
    }

    std::unique_ptr<OnScreen> window;
};
} // namespace

TEST_F (EditorAccessibility, EveryControlIsANamedElementInThePedalsOrder)
{
    struct Expected
    {
        const char* component;
        Role role;
        const char* title;
        const char* value; // "(none)" when the element has no value
        bool checkable, checked;
        // Actions outside this list must be absent, not merely unlisted: press, toggle and
        // showMenu are each checked both ways.
        std::initializer_list<Action> actions;
    };

    // Rows are matched to elements by position, so the order here is the reading order. A new
    // control needs its row at the place where the walk reaches it, not at the end.
    const Expected table[] = {
        { "logoMenu", Role::button, "Menu", "(none)", false, false, { Action::press, Action::showMenu } },
        { "hqButton", Role::toggleButton, "HQ", "Off", true, false, { Action::press, Action::toggle } },
        { "randButton", Role::button, "Randomise", "(none)", false, false, { Action::press } },
        { "resetButton", Role::button, "Reload preset", "(none)", false, false, { Action::press } },
        { "prevButton", Role::button, "Previous preset", "(none)", false, false, { Action::press } },
        { "presetMenu", Role::comboBox, "Preset", "00 - INIT", false, false, { Action::press, Action::showMenu } },
        { "nextButton", Role::button, "Next preset", "(none)", false, false, { Action::press } },
        { "saveButton", Role::button, "Save preset", "(none)", false, false, { Action::press } },
        { "delButton", Role::button, "Delete preset", "(none)", false, false, { Action::press } },
        { "pluginVersion", Role::label, "FREEWARE - v1.0", "FREEWARE - v1.0", false, false, {} },
        { "speedSlider", Role::slider, "Speed", "35% (0.62 Hz)", false, false, {} },
        { "footswitch", Role::toggleButton, "Power", "On", true, true, { Action::press, Action::toggle } },
        { "vintageButton", Role::toggleButton, "Vintage", "Off", true, false, { Action::press, Action::toggle } },
        { "syncButton", Role::toggleButton, "Sync", "Off", true, false, { Action::press, Action::toggle } },
        { "inputGainKnob", Role::slider, "Input Gain", "0.0 dB", false, false, {} },
        { "outputGainKnob", Role::slider, "Output Gain", "0.0 dB", false, false, {} },
        { "mixKnob", Role::slider, "Mix", "100.0 %", false, false, {} },
        { "moreButton", Role::button, "More plug-ins", "(none)", false, false, { Action::press } },
    };

    // The size check has to be an ASSERT, since the loop below uses one index for both the
    // elements and the table.
    const auto elements = elementsOf (*editor);
    // Nothing else: the backdrop, the pedal picture, the LED, the captions, the value bubble
    // and the resize corner are no elements.
    ASSERT_EQ (elements.size(), std::size (table));

    for (size_t i = 0; i < elements.size(); ++i)
    {
        const auto& element = *elements[i];
        const auto& expected = table[i];
        SCOPED_TRACE (expected.component);

        EXPECT_EQ (element.getComponent().getName(), expected.component);
        EXPECT_EQ (element.getRole(), expected.role);
        EXPECT_EQ (element.getTitle(), expected.title);
        EXPECT_EQ (valueText (element), expected.value);
        EXPECT_EQ (element.getCurrentState().isCheckable(), expected.checkable);
        EXPECT_EQ (element.getCurrentState().isChecked(), expected.checked);
        EXPECT_FALSE (element.getTitle().containsAnyOf (juce::String::charToString (0xf000) + juce::String::charToString (0xf0ff))) << "an icon code point";

        // Compares presence in the element with presence in the row. For "randButton", press must
        // be there, and toggle and showMenu must not.
        for (const auto action : { Action::press, Action::toggle, Action::showMenu })
            EXPECT_EQ (element.getActions().contains (action), std::find (expected.actions.begin(), expected.actions.end(), action) != expected.actions.end()) << (int)action;

        // Where the title alone does not say what happens, a description does.
        if (expected.role == Role::button || expected.role == Role::comboBox)
        {
            EXPECT_TRUE (element.getDescription().isNotEmpty());
        }

        if (expected.role == Role::slider)
        {
            EXPECT_FALSE (element.getValueInterface()->isReadOnly());
        }
    }
}

TEST_F (EditorAccessibility, KnobsReadTheTextTheHostShowsByEveryRoute)
{
    // From the host: automation, with Speed then read as a tempo division.
    processor->syncParam->setValueNotifyingHost (1.0f);
    // setValueNotifyingHost takes a normalised value from 0 to 1, so the decibel text is converted
    // by the parameter first.
    processor->inputGainParam->setValueNotifyingHost (processor->inputGainParam->getValueForText ("-6.0"));
    ASSERT_TRUE (guitest::pumpUntil ([&]
                                     { return valueText (*elementNamed (*editor, "inputGainKnob")) == "-6.0 dB"; }));
    ASSERT_TRUE (guitest::pumpUntil ([&]
                                     { return valueText (*elementNamed (*editor, "syncButton")) == "On"; }));

    const std::pair<const char*, HV_NewFloatParameter*> knobs[] = {
        { "speedSlider", processor->speedParam },
        { "inputGainKnob", processor->inputGainParam },
        { "outputGainKnob", processor->outputGainParam },
        { "mixKnob", processor->mixParam },
    };

    for (const auto& [component, parameter] : knobs)
    {
        SCOPED_TRACE (component);
        auto* element = elementNamed (*editor, component);
        ASSERT_NE (element, nullptr);
        // The expected text comes from the parameter itself, so this holds for whatever value the
        // knob has, including Speed's different wording while synced.
        EXPECT_EQ (valueText (*element), parameter->getText (parameter->getValue(), 1024));
    }

    EXPECT_FALSE (valueText (*elementNamed (*editor, "speedSlider")).contains ("Hz")) << "a division while synced";

    // From a drag with the mouse.
    drag (*editor, *editor->mixKnob, { 0.0f, 40.0f });
    settle();
    // Equality alone would also hold if the drag had done nothing; the check after it, that the
    // text has left "100.0 %", shows that the knob really moved.
    EXPECT_EQ (valueText (*elementNamed (*editor, "mixKnob")), processor->mixParam->getText (processor->mixParam->getValue(), 1024));
    EXPECT_NE (valueText (*elementNamed (*editor, "mixKnob")), "100.0 %");

    // From a preset load.
    script.okCancelAnswers.push_back (true);
    // The answer is queued before this call so that it is ready when the reload asks for
    // confirmation. Input Gain was set to -6.0 dB above, so a return to 0.0 dB shows that the
    // preset was loaded.
    editor->reloadPreset();
    ASSERT_TRUE (guitest::pumpUntil ([&]
                                     { return valueText (*elementNamed (*editor, "inputGainKnob")) == "0.0 dB"; }));
}

TEST_F (EditorAccessibility, SettingAKnobIsOneHostGestureAndSetsTheParameter)
{
    HostView host;
    processor->addListener (&host);
    auto* gain = elementNamed (*editor, "outputGainKnob");
    ASSERT_NE (gain, nullptr);
    auto* value = gain->getValueInterface();

    // The value interface works on the normalised range, 0 to 1, so 0.75 can be compared directly
    // with the parameter's value.
    value->setValue (0.75);
    EXPECT_FLOAT_EQ (processor->outputGainParam->getValue(), 0.75f);
    // Comparing the whole list shows that there was exactly one begin and one end, in that order,
    // both for parameter index 6.
    EXPECT_EQ (host.gestures, juce::StringArray ({ "begin 6", "end 6" }));

    // Typed as the host would show it.
    value->setValueAsString ("-6.0 dB");
    // The text goes through the parameter's parsing and back through its formatting, so the unit
    // in the typed text must not disturb the result.
    EXPECT_EQ (processor->outputGainParam->getText (processor->outputGainParam->getValue(), 1024), "-6.0 dB");
    // Two entries from setValue and two from setValueAsString: the typed text is also a single
    // gesture.
    EXPECT_EQ (host.gestures.size(), 4);

    // A platform's increment and decrement step by the range's interval.
    const auto range = value->getRange();
    EXPECT_EQ (range.getMinimumValue(), 0.0);
    EXPECT_EQ (range.getMaximumValue(), 1.0);
    EXPECT_DOUBLE_EQ (range.getInterval(), 0.01);
    processor->removeListener (&host);
}

TEST_F (EditorAccessibility, SwitchActionsReachTheHostAndTheirStateFollows)
{
    struct Case
    {
        const char* component;
        HV_NewFloatParameter* parameter;
        // Normalised values. The footswitch starts on and goes from 1 to 0, while the other three
        // go from 0 to 1.
        float before, after;
    };

    for (const auto& c : { Case{ "syncButton", processor->syncParam, 0.0f, 1.0f },
                           Case{ "vintageButton", processor->vintageParam, 0.0f, 1.0f },
                           Case{ "hqButton", processor->hqParam, 0.0f, 1.0f },
                           Case{ "footswitch", processor->powerParam, 1.0f, 0.0f } })
    {
        SCOPED_TRACE (c.component);
        auto* element = elementNamed (*editor, c.component);
        ASSERT_NE (element, nullptr);
        // Confirms the starting value, as a switch already at its end value would meet the wait
        // below without any action.
        ASSERT_EQ (c.parameter->getValue(), c.before);

        EXPECT_TRUE (element->getActions().invoke (Action::toggle));
        ASSERT_TRUE (guitest::pumpUntil ([&]
                                         { return c.parameter->getValue() == c.after; }));
        // The parameter and the element's checked state are awaited separately, because the state
        // may follow the parameter with a delay.
        ASSERT_TRUE (guitest::pumpUntil ([&]
                                         { return element->getCurrentState().isChecked() == (c.after != 0.0f); }));
        EXPECT_EQ (valueText (*element), c.after != 0.0f ? "On" : "Off");
    }
}

TEST_F (EditorAccessibility, MenusOpenFromTheirPressAction)
{
    // The casts give the braced list a single element type, so both menus can go through the same
    // loop.
    for (auto* menu : { (juce::ComboBox*)&editor->logoMenu, (juce::ComboBox*)&editor->presetMenu })
    {
        SCOPED_TRACE (menu->getName());
        auto* element = elementNamed (*editor, menu->getName());
        ASSERT_NE (element, nullptr);
        EXPECT_TRUE (element->getCurrentState().isCollapsed());

        EXPECT_TRUE (element->getActions().invoke (Action::press));
        // An open JUCE popup menu counts as a modal component, so a count above zero shows that
        // the menu has really appeared.
        EXPECT_TRUE (guitest::pumpUntil ([&]
                                         { return juce::ModalComponentManager::getInstance()->getNumModalComponents() > 0; }));
        EXPECT_TRUE (element->getCurrentState().isExpanded());

        juce::PopupMenu::dismissAllActiveMenus();
        // Waits for the menu to be gone before the next round; one still open would satisfy that
        // round's wait for a modal component before its own menu had opened.
        EXPECT_TRUE (guitest::pumpUntil ([&]
                                         { return ! menu->isPopupActive(); }));
    }
}

TEST_F (EditorAccessibility, TheAboutPanelIsADialogWithANamedCloseButton)
{
    editor->aboutOverlay.setVisible (true);
    settle();

    juce::AccessibilityHandler* dialog = nullptr;
    // Finds the panel by the address of its component, so the role and title checked below play no
    // part in the search.
    for (auto* element : elementsOf (*editor))
        if (&element->getComponent() == &editor->aboutOverlay)
            dialog = element;

    ASSERT_NE (dialog, nullptr);
    EXPECT_EQ (dialog->getRole(), Role::dialogWindow);
    EXPECT_EQ (dialog->getTitle(), "About Vortiq");

    std::vector<juce::AccessibilityHandler*> inside;
    // Searches only below the dialog's own element, so the close button is found only if it is
    // nested inside the dialog.
    collect (*dialog, inside);
    const auto close = std::find_if (inside.begin(), inside.end(), [&] (auto* e)
                                     { return &e->getComponent() == &editor->aboutOverlay.aboutBox.closeButton; });
    ASSERT_NE (close, inside.end());
    EXPECT_EQ ((*close)->getTitle(), "Close");
    EXPECT_TRUE ((*close)->getActions().invoke (Action::press));
    // Pressing the button through its handler must hide the overlay itself, which is the same
    // component that was shown at the start.
    EXPECT_TRUE (guitest::pumpUntil ([&]
                                     { return ! editor->aboutOverlay.isVisible(); }));
}
} // namespace editortest
