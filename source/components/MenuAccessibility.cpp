/*
 * Presents a combo box to assistive technology in one of two forms chosen at construction. The
 * kind fixes the role and whether there is a value, while the expanded state, title and help are
 * read from the live menu on each query.
 */
#include "MenuAccessibility.h"

#include "ControlKeys.h"

namespace halvane
{
namespace
{
class ShownText : public juce::AccessibilityTextValueInterface
{
public:
    explicit ShownText (juce::ComboBox& m) :
        menu (m)
    {
    }

    bool isReadOnly() const override
    {
        return true;
    }

    juce::String getCurrentValueAsString() const override
    {
        return menu.getText();
    }

    // Ignored to match isReadOnly: a choice is made by opening the menu, not by writing text.
    void setValueAsString (const juce::String&) override
    {
    }

private:
    juce::ComboBox& menu;
};

juce::AccessibilityActions openingActions (juce::ComboBox& menu)
{
    const auto open = [&menu]
    { ControlKeys::openMenu (menu); };

    // Press and show-menu share one action, so either request opens the pop-up.
    return juce::AccessibilityActions().addAction (juce::AccessibilityActionType::press, open).addAction (juce::AccessibilityActionType::showMenu, open);
}

juce::AccessibilityHandler::Interfaces interfacesFor (juce::ComboBox& menu, MenuAccessibilityHandler::Kind kind)
{
    // Only a menu of choices has a value to read; a menu of commands gets no value interface.
    if (kind == MenuAccessibilityHandler::Kind::choices)
        return { std::make_unique<ShownText> (menu) };

    return {};
}
} // namespace

// The base is built before the menu member exists, so the helpers take the constructor argument.
MenuAccessibilityHandler::MenuAccessibilityHandler (juce::ComboBox& m, Kind kind) :
    juce::AccessibilityHandler (m, kind == Kind::choices ? juce::AccessibilityRole::comboBox : juce::AccessibilityRole::button, openingActions (m), interfacesFor (m, kind)),
    menu (m)
{
}

juce::AccessibleState MenuAccessibilityHandler::getCurrentState() const
{
    const auto state = juce::AccessibilityHandler::getCurrentState().withExpandable();
    return menu.isPopupActive() ? state.withExpanded() : state.withCollapsed();
}

juce::String MenuAccessibilityHandler::getTitle() const
{
    const auto title = juce::AccessibilityHandler::getTitle();
    // The shown text is only a fallback for a component without a title.
    return title.isNotEmpty() ? title : menu.getText();
}

juce::String MenuAccessibilityHandler::getHelp() const
{
    return menu.getTooltip();
}
} // namespace halvane
