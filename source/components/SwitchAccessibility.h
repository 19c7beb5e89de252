#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <optional>

namespace halvane
{
/** A button as a screen reader meets it: a toggle button with its on/off state while it has
    one, otherwise a plain button. Pressing and toggling both click it, so its owner hears
    the same as from the mouse. */
class SwitchAccessibilityHandler : public juce::AccessibilityHandler
{
public:
    /** The state is read each time it is asked for; a button without one returns none. The
        role follows the state at construction: the button invalidates its handler when it
        turns into a switch. */
    using State = std::function<std::optional<bool>()>;

    SwitchAccessibilityHandler (juce::Button&, State);

    juce::AccessibleState getCurrentState() const override;
    juce::String getTitle() const override;
    juce::String getHelp() const override;

private:
    juce::Button& button;
    State state;
};
} // namespace halvane
