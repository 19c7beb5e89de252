/*
 * Sends the input of an image button to one of three uses: moving it in edit mode, opening the
 * lock menu, or an ordinary click. Press, drag and release each test edit mode first, so a gesture
 * stays with one use as long as the flag does not change midway. A separate optional state, not
 * JUCE's toggle state, is what screen readers are told. Hover help comes from a timer that stops
 * itself after one tick.
 */
#include "HV_ImageButton.h"

#include "ControlKeys.h"
#include "EditMode.h"
#include "LockMenu.h"
#include "SwitchAccessibility.h"

namespace halvane
{
HV_ImageButton::HV_ImageButton()
{
    // Listening to itself brings keys to the two-argument keyPressed first. That one returns false
    // outside edit mode, so the key goes on to the component's own overload and ControlKeys.
    addKeyListener (this);
    setWantsKeyboardFocus (true);
}

HV_ImageButton::~HV_ImageButton()
{
    // This closes every open JUCE menu in the application, not just one opened from this button.
    juce::PopupMenu::dismissAllActiveMenus();
    removeKeyListener (this);
    helpPopup.reset();
    stopTimer();
}

void HV_ImageButton::showLockMenu()
{
    LockMenu::show (*this, locked, juce::ModalCallbackFunction::forComponent (lockMenuResult, this));
}

void HV_ImageButton::lockMenuResult (int result, HV_ImageButton* button)
{
    if (button != nullptr)
        LockMenu::applyResult (result, button->locked, button->unlockAllRequested);
}

void HV_ImageButton::mouseEnter (const juce::MouseEvent& e)
{
    if (editMode)
    {
        EditMode::keepInsideParent (constrainer, *this);
        return;
    }

    if (helpEnabled)
        startTimer (500);
    else
        juce::ImageButton::mouseEnter (e);
}

void HV_ImageButton::mouseExit (const juce::MouseEvent& e)
{
    if (helpEnabled)
    {
        helpPopup.reset();
        stopTimer();
    }

    juce::ImageButton::mouseExit (e);
}

void HV_ImageButton::mouseDown (const juce::MouseEvent& e)
{
    if (editMode)
    {
        // Records where the button was grabbed. The dragComponent calls in mouseDrag and mouseUp
        // measure from that point.
        dragger.startDraggingComponent (this, e);
        return;
    }

    // Returning before the base call keeps the button out of its pressed state. The release
    // repeats this test on its own event, so the two conditions must be changed together.
    if (LockMenu::isMenuClick (e.mods) && lockMenuEnabled)
    {
        showLockMenu();
        return;
    }

    juce::ImageButton::mouseDown (e);
}

void HV_ImageButton::mouseDrag (const juce::MouseEvent& e)
{
    if (editMode)
        dragger.dragComponent (this, e, &constrainer);
    else
        juce::ImageButton::mouseDrag (e);
}

void HV_ImageButton::mouseUp (const juce::MouseEvent& e)
{
    if (editMode)
    {
        dragger.dragComponent (this, e, &constrainer);
        return;
    }

    // The press that opened the lock menu must not fire a click on release.
    if (LockMenu::isMenuClick (e.mods) && lockMenuEnabled)
        return;

    juce::ImageButton::mouseUp (e);
}

// Swallowed, so that scrolling over the footswitch never scrolls a host window behind it.
void HV_ImageButton::mouseWheelMove (const juce::MouseEvent&, const juce::MouseWheelDetails&)
{
}

bool HV_ImageButton::keyPressed (const juce::KeyPress& key, juce::Component*)
{
    return editMode && EditMode::nudgeWithArrowKey (*this, key);
}

bool HV_ImageButton::keyPressed (const juce::KeyPress& key)
{
    return ControlKeys::button (*this, key);
}

std::unique_ptr<juce::AccessibilityHandler> HV_ImageButton::createAccessibilityHandler()
{
    // JUCE's own button element knows only the toggle state, which this button does not keep.
    return std::make_unique<SwitchAccessibilityHandler> (*this, [this]
                                                         { return switchState; });
}

void HV_ImageButton::setSwitchState (bool shouldBeOn)
{
    // An empty optional never equals a bool, so the first call gets past this line even with
    // false.
    if (switchState == shouldBeOn)
        return;

    // Has to be read before the assignment, after which the optional always holds a value.
    const auto becomesSwitch = ! switchState.has_value();
    switchState = shouldBeOn;

    // The first state changes what kind of element the button is, so its handler is discarded and
    // built anew. Later changes are only announced, and only if a handler exists. For the calls
    // true, true, false, the first rebuilds, the second returns early and the third announces.
    if (becomesSwitch)
        invalidateAccessibilityHandler();
    else if (auto* handler = getAccessibilityHandler())
        handler->notifyAccessibilityEvent (juce::AccessibilityEvent::valueChanged);
}

void HV_ImageButton::timerCallback()
{
    showHelpBubble (helpPopup, *this, helpPopupParent, helpPlacement, helpFont, helpText);
    stopTimer();
}
} // namespace halvane
