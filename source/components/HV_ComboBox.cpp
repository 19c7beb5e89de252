/*
 * Adds delayed hover help and an optional rule for ticking items to a combo box. Entering starts a
 * timer whose first tick shows the bubble, and leaving or pressing cancels both. When a tick rule
 * is set, the pop-up is built here from a copy of the menu and its result returns through
 * popupMenuFinished. Without a rule the base class handles the pop-up.
 */
#include "HV_ComboBox.h"

#include "ControlKeys.h"

namespace halvane
{
HV_ComboBox::HV_ComboBox() = default;

HV_ComboBox::~HV_ComboBox()
{
    helpPopup.reset();
    stopTimer();
}

void HV_ComboBox::mouseEnter (const juce::MouseEvent& e)
{
    // Help waits for half a second. A pointer that leaves sooner stops the timer, and no bubble
    // appears.
    if (helpEnabled)
        startTimer (500);

    juce::ComboBox::mouseEnter (e);
}

void HV_ComboBox::mouseExit (const juce::MouseEvent& e)
{
    if (helpEnabled)
        removeHelp();

    juce::ComboBox::mouseExit (e);
}

void HV_ComboBox::mouseDown (const juce::MouseEvent& e)
{
    if (helpEnabled)
        removeHelp();

    juce::ComboBox::mouseDown (e);
}

bool HV_ComboBox::keyPressed (const juce::KeyPress& key)
{
    return ControlKeys::menu (*this, key);
}

std::unique_ptr<juce::AccessibilityHandler> HV_ComboBox::createAccessibilityHandler()
{
    using Kind = MenuAccessibilityHandler::Kind;
    return std::make_unique<MenuAccessibilityHandler> (*this, isCommandMenu ? Kind::commands : Kind::choices);
}

void HV_ComboBox::timerCallback()
{
    showHelpBubble (helpPopup, *this, helpPopupParent, juce::BubbleComponent::below, juce::Font (12.0f), helpText);
    // JUCE timers repeat, so without this the help would be shown again every half second.
    stopTimer();
}

void HV_ComboBox::showPopup()
{
    // The label is the combo box's only child; the look-and-feel places the menu by it.
    auto* textLabel = dynamic_cast<juce::Label*> (getChildComponent (0));
    if (isItemTicked == nullptr || textLabel == nullptr)
        return juce::ComboBox::showPopup();

    // Works on a copy, so the ticks set for this showing do not stay in the combo box's own menu
    // and the rule is asked afresh at each opening.
    auto menu = *getRootMenu();
    // True makes the iterator descend into submenus. An ID of 0 marks entries that cannot be
    // chosen, such as separators, so the rule is not asked about them.
    for (juce::PopupMenu::MenuItemIterator iterator (menu, true); iterator.next();)
        if (auto& item = iterator.getItem(); item.itemID != 0)
            item.isTicked = isItemTicked (item.itemID);

    auto& menuLookAndFeel = getLookAndFeel();
    menu.setLookAndFeel (&menuLookAndFeel);
    menu.showMenuAsync (menuLookAndFeel.getOptionsForComboBoxPopupMenu (*this, *textLabel),
                        juce::ModalCallbackFunction::forComponent (popupMenuFinished, this));
}

void HV_ComboBox::popupMenuFinished (int result, HV_ComboBox* comboBox)
{
    if (comboBox == nullptr)
        return;

    // Needed even when nothing was chosen: until hidePopup runs, the combo box takes its menu to
    // be open and will not open it again. A result of 0 means the menu was dismissed, and the
    // selection stays.
    comboBox->hidePopup();
    if (result != 0)
        comboBox->setSelectedId (result);
}

void HV_ComboBox::removeHelp()
{
    helpPopup.reset();
    stopTimer();
}
} // namespace halvane
