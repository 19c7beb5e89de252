/*
 * Describes a button through a callback that returns on, off or nothing. The first answers decide
 * the role, actions and interfaces for the handler's lifetime, while later calls supply the
 * current checked state and its text.
 */
#include "SwitchAccessibility.h"

namespace halvane
{
namespace
{
class StateText : public juce::AccessibilityTextValueInterface
{
public:
    explicit StateText (SwitchAccessibilityHandler::State s) :
        state (std::move (s))
    {
    }

    bool isReadOnly() const override
    {
        return true;
    }

    juce::String getCurrentValueAsString() const override
    {
        // Should the button stop being a switch while this object lives, the empty state reads as
        // Off.
        return state().value_or (false) ? "On" : "Off";
    }

    void setValueAsString (const juce::String&) override
    {
    }

private:
    SwitchAccessibilityHandler::State state;
};

juce::AccessibilityActions actionsFor (juce::Button& button, bool isSwitch)
{
    // triggerClick posts the click to the message loop, so the state changes after the action has
    // returned, not during it.
    const auto click = [&button]
    { button.triggerClick(); };
    auto actions = juce::AccessibilityActions().addAction (juce::AccessibilityActionType::press, click);
    return isSwitch ? actions.addAction (juce::AccessibilityActionType::toggle, click) : actions;
}

juce::AccessibilityHandler::Interfaces interfacesFor (const SwitchAccessibilityHandler::State& state, bool isSwitch)
{
    if (isSwitch)
        return { std::make_unique<StateText> (state) };

    return {};
}
} // namespace

// The callback must be callable already, as it runs three times here. Base classes are initialised
// before members, so those calls and the copy for the text come before the move.
SwitchAccessibilityHandler::SwitchAccessibilityHandler (juce::Button& b, State s) :
    juce::AccessibilityHandler (b, s().has_value() ? juce::AccessibilityRole::toggleButton : juce::AccessibilityRole::button, actionsFor (b, s().has_value()), interfacesFor (s, s().has_value())),
    button (b),
    state (std::move (s))
{
}

juce::AccessibleState SwitchAccessibilityHandler::getCurrentState() const
{
    const auto current = juce::AccessibilityHandler::getCurrentState();
    const auto on = state();

    if (! on.has_value())
        return current;

    // A switch that is off stays checkable, which tells it apart from a plain button.
    return *on ? current.withCheckable().withChecked() : current.withCheckable();
}

juce::String SwitchAccessibilityHandler::getTitle() const
{
    const auto title = juce::AccessibilityHandler::getTitle();
    return title.isNotEmpty() ? title : button.getButtonText();
}

juce::String SwitchAccessibilityHandler::getHelp() const
{
    return button.getTooltip();
}
} // namespace halvane
