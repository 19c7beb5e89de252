/*
 * Builds a widget's lock menu and turns the chosen item into flag changes; the item ids given in
 * show() are the values that applyResult() tests.
 */
#include "LockMenu.h"

namespace halvane
{
bool LockMenu::isMenuClick (const juce::ModifierKeys& modifiers)
{
    return modifiers.isRightButtonDown() || modifiers.isCtrlDown();
}

void LockMenu::show (juce::Component& widget, bool locked, juce::ModalComponentManager::Callback* callback)
{
    juce::PopupMenu menu;
    menu.setLookAndFeel (&widget.getLookAndFeel());
    menu.addItem (lockParameter, "Lock parameter", true, locked);
    menu.addItem (unlockAll, "Unlock All", true, false);
    // JUCE takes ownership of the callback.
    menu.showMenuAsync (juce::PopupMenu::Options().withTargetComponent (&widget), callback);
}

void LockMenu::applyResult (int result, bool& locked, bool& unlockAllRequested)
{
    // Closing the menu without a choice gives 0, which matches neither branch.
    if (result == lockParameter)
        locked = ! locked;
    else if (result == unlockAll)
        unlockAllRequested = true;
}
} // namespace halvane
