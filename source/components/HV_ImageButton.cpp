#include "HV_ImageButton.h"

#include "ControlKeys.h"
#include "EditMode.h"
#include "LockMenu.h"

namespace halvane
{
namespace
{
// JUCE's own button element knows only the toggle state, which this button does not keep.
class ImageButtonAccessibilityHandler : public juce::AccessibilityHandler
{
public:
    explicit ImageButtonAccessibilityHandler (HV_ImageButton& b) :
        juce::AccessibilityHandler (b, isSwitch (b) ? juce::AccessibilityRole::toggleButton : juce::AccessibilityRole::button, actionsFor (b), interfacesFor (b)),
        button (b)
    {
    }

    juce::AccessibleState getCurrentState() const override
    {
        const auto state = juce::AccessibilityHandler::getCurrentState();

        if (! isSwitch (button))
            return state;

        return *button.getSwitchState() ? state.withCheckable().withChecked() : state.withCheckable();
    }

    juce::String getTitle() const override
    {
        const auto title = juce::AccessibilityHandler::getTitle();
        return title.isNotEmpty() ? title : button.getButtonText();
    }

    juce::String getHelp() const override
    {
        return button.getTooltip();
    }

private:
    class StateText : public juce::AccessibilityTextValueInterface
    {
    public:
        explicit StateText (HV_ImageButton& b) :
            button (b)
        {
        }

        bool isReadOnly() const override
        {
            return true;
        }

        juce::String getCurrentValueAsString() const override
        {
            return *button.getSwitchState() ? "On" : "Off";
        }

        void setValueAsString (const juce::String&) override
        {
        }

    private:
        HV_ImageButton& button;
    };

    static bool isSwitch (const HV_ImageButton& b)
    {
        return b.getSwitchState().has_value();
    }

    static juce::AccessibilityActions actionsFor (HV_ImageButton& b)
    {
        const auto press = [&b]
        { b.triggerClick(); };
        auto actions = juce::AccessibilityActions().addAction (juce::AccessibilityActionType::press, press);
        return isSwitch (b) ? actions.addAction (juce::AccessibilityActionType::toggle, press) : actions;
    }

    static Interfaces interfacesFor (HV_ImageButton& b)
    {
        if (isSwitch (b))
            return { std::make_unique<StateText> (b) };

        return {};
    }

    HV_ImageButton& button;
};
} // namespace

HV_ImageButton::HV_ImageButton()
{
    addKeyListener (this);
    setWantsKeyboardFocus (true);
}

HV_ImageButton::~HV_ImageButton()
{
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
        dragger.startDraggingComponent (this, e);
        return;
    }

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
    return std::make_unique<ImageButtonAccessibilityHandler> (*this);
}

void HV_ImageButton::setSwitchState (bool shouldBeOn)
{
    if (switchState == shouldBeOn)
        return;

    const auto becomesSwitch = ! switchState.has_value();
    switchState = shouldBeOn;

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
