#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace halvane
{
/** A menu as a screen reader meets it. JUCE's own combo-box element takes its title from the
    shown text, which leaves a menu that shows nothing (the logo menu) without a name; this one
    is titled by the component's title. A menu of choices is a combo box whose value is the
    shown text; a menu of commands is a button that expands into its pop-up. */
class MenuAccessibilityHandler : public juce::AccessibilityHandler
{
public:
    enum class Kind
    {
        choices,
        commands
    };

    MenuAccessibilityHandler (juce::ComboBox&, Kind);

    juce::AccessibleState getCurrentState() const override;
    juce::String getTitle() const override;
    juce::String getHelp() const override;

private:
    juce::ComboBox& menu;
};
} // namespace halvane
