/*
 * Draws a slider as one frame of a film strip and adds a value bubble, typed entry, a lock menu
 * and an edit mode that moves the widget. Mouse and key handlers deal with these extras first and
 * pass what remains to the slider. The bubble is optional, and one timer keeps it current:
 * handlers show it only when the timer is idle, and hiding it stops the timer. A timer tick also
 * closes an open text box.
 */
#include "FilmStripKnob.h"

#include "ControlKeys.h"
#include "EditMode.h"
#include "FilmStrip.h"
#include "LockMenu.h"
#include "ParameterSliderAccessibility.h"

namespace halvane
{
FilmStripKnob::FilmStripKnob (juce::Image strip, int frames, bool horizontal, juce::AudioProcessorParameter* boundParameter) :
    numFrames (frames),
    framesHorizontal (horizontal),
    filmStrip (std::move (strip)),
    parameter (boundParameter)
{
    jassert (parameter != nullptr);

    const auto frame = FilmStrip::frameSize (filmStrip, numFrames, framesHorizontal);
    frameWidth = frame.getWidth();
    frameHeight = frame.getHeight();

    // Without a parameter the index keeps its initial value, and the text conversions below fall
    // back to the slider's own number handling.
    if (parameter != nullptr)
        parameterIndex = parameter->getParameterIndex();

    setTextBoxStyle (juce::Slider::NoTextBox, false, 0, 0);
    // The knob listens to its own keys because listeners are asked before the component's
    // keyPressed, which gives edit mode the first claim on the arrows.
    addKeyListener (this);
    setWantsKeyboardFocus (true);
}

FilmStripKnob::~FilmStripKnob()
{
    juce::PopupMenu::dismissAllActiveMenus();
    removeKeyListener (this);
    filmStrip = {};
    // The bubble was built with a reference to this knob, so it goes while the knob is still
    // whole.
    valuePopup.reset();
    stopTimer();
}

void FilmStripKnob::setValuePopupEnabled (bool shouldBeEnabled, juce::Component* parentForPopup)
{
    valuePopupEnabled = shouldBeEnabled;
    valuePopupParent = parentForPopup;
    // The old bubble goes first, so a repeated call can move it to another parent or pick up a
    // changed look.
    valuePopup.reset();

    // Disabling removes the bubble too; every bubble action below checks that it exists.
    if (! shouldBeEnabled)
        return;

    auto& knobLook = getLookAndFeel();
    valuePopup = std::make_unique<KnobPopupDisplayComponent> (*this, knobLook.getSliderPopupFont (*this));
    valuePopup->setAlwaysOnTop (true);
    valuePopup->setAllowedPlacement (knobLook.getSliderPopupPlacement (*this));
    valuePopup->setLookAndFeel (&knobLook);

    if (valuePopupParent != nullptr)
        valuePopupParent->addChildComponent (*valuePopup);
    else
        valuePopup->addToDesktop (0);

    valuePopup->setVisible (false);
}

void FilmStripKnob::showLockMenu()
{
    LockMenu::show (*this, locked, juce::ModalCallbackFunction::forComponent (lockMenuResult, this));
}

void FilmStripKnob::lockMenuResult (int result, FilmStripKnob* knob)
{
    // The pointer is null when the knob was deleted while its menu was open.
    if (knob != nullptr)
        LockMenu::applyResult (result, knob->locked, knob->unlockAllRequested);
}

void FilmStripKnob::mouseEnter (const juce::MouseEvent&)
{
    // The limits are set on entry, so they are in place before an edit-mode drag uses them.
    EditMode::keepInsideParent (constrainer, *this);

    if (valuePopup != nullptr && ! isTimerRunning())
        showValuePopupAndStartTimer();
}

void FilmStripKnob::mouseExit (const juce::MouseEvent&)
{
    if (valuePopup != nullptr)
    {
        valuePopup->setVisible (false);
        stopTimer();
    }

    if (isTextBoxShown())
        closeTextBox();
}

void FilmStripKnob::mouseDown (const juce::MouseEvent& e)
{
    // Edit mode returns before the slider sees the press, so moving the widget cannot turn the
    // knob or open the lock menu.
    if (editMode)
    {
        dragger.startDraggingComponent (this, e);
        return;
    }

    const auto modifiers = juce::ModifierKeys::getCurrentModifiers();

    // With the lock menu disabled, such a click falls through to the slider like any other.
    if (LockMenu::isMenuClick (modifiers) && lockMenuEnabled)
    {
        showLockMenu();
        return;
    }

    if (modifiers.isLeftButtonDown() && valuePopup != nullptr && ! isTimerRunning())
        showValuePopupAndStartTimer();

    juce::Slider::mouseDown (e);
}

void FilmStripKnob::mouseDrag (const juce::MouseEvent& e)
{
    if (editMode)
    {
        dragger.dragComponent (this, e, &constrainer);
        return;
    }

    if (valuePopup != nullptr && ! isTimerRunning())
        showValuePopupAndStartTimer();

    // A disabled knob still shows its value while dragged, but the slider does not get the
    // movement.
    if (isEnabled())
        juce::Slider::mouseDrag (e);
}

void FilmStripKnob::mouseUp (const juce::MouseEvent& e)
{
    if (editMode)
    {
        dragger.dragComponent (this, e, &constrainer);
        return;
    }

    if (valuePopup != nullptr && ! isTimerRunning())
        startTimer (300);

    juce::Slider::mouseUp (e);
}

void FilmStripKnob::mouseDoubleClick (const juce::MouseEvent& e)
{
    if (juce::ModifierKeys::getCurrentModifiers().isShiftDown())
    {
        // The style must change before the box is shown, since a slider without a text box has no
        // label to edit.
        setTextBoxStyle (juce::Slider::TextBoxBelow, false, 50, 20);
        showTextBox();

        if (valuePopup != nullptr)
            valuePopup->setVisible (false);

        stopTimer();
        return;
    }

    if (isEnabled())
        juce::Slider::mouseDoubleClick (e);
}

void FilmStripKnob::mouseWheelMove (const juce::MouseEvent& e, const juce::MouseWheelDetails& wheel)
{
    if (valuePopup != nullptr && ! isTimerRunning())
        showValuePopupAndStartTimer();

    juce::Slider::mouseWheelMove (e, wheel);
}

int FilmStripKnob::getCurrentFrameIndex()
{
    // The frame follows the position along the slider's travel, not the raw value, so a skewed
    // range still turns evenly.
    return FilmStrip::frameIndex (numFrames, valueToProportionOfLength (getValue()));
}

void FilmStripKnob::paint (juce::Graphics& g)
{
    FilmStrip::drawFrame (g, filmStrip, getCurrentFrameIndex(), { frameWidth, frameHeight }, framesHorizontal, getLocalBounds());
}

double FilmStripKnob::getValueFromText (const juce::String& text)
{
    if (parameter == nullptr)
        return juce::Slider::getValueFromText (text);

    return parameter->getValueForText (text);
}

juce::String FilmStripKnob::getTextFromValue (double value)
{
    if (getNumDecimalPlacesToDisplay() > 0 && parameter != nullptr)
        return parameter->getText ((float)value, 2);

    // Without decimals or a parameter the value is rounded to a whole number: 4.6 with the suffix
    // " dB" reads "5 dB".
    return juce::String (juce::roundToInt (value)) + getTextValueSuffix();
}

bool FilmStripKnob::keyPressed (const juce::KeyPress& key, juce::Component*)
{
    // Outside edit mode this returns false, and the key goes on to the overload below.
    return editMode && EditMode::nudgeWithArrowKey (*this, key);
}

// A keyboard step shows the value bubble as hovering does; it goes when the focus leaves.
bool FilmStripKnob::keyPressed (const juce::KeyPress& key)
{
    // A key at the end of the range counts as used, so the bubble appears even though the value
    // stays.
    if (! ControlKeys::knob (*this, key))
        return false;

    if (valuePopup != nullptr && ! isTimerRunning())
        showValuePopupAndStartTimer();

    return true;
}

void FilmStripKnob::focusLost (FocusChangeType)
{
    // While the pointer is still over the knob the bubble stays, and mouseExit hides it later.
    if (valuePopup != nullptr && ! isMouseOver (true))
    {
        valuePopup->setVisible (false);
        stopTimer();
    }
}

std::unique_ptr<juce::AccessibilityHandler> FilmStripKnob::createAccessibilityHandler()
{
    return std::make_unique<ParameterSliderAccessibilityHandler> (*this, parameter);
}

void FilmStripKnob::timerCallback()
{
    if (valuePopup != nullptr)
        refreshValuePopup();

    if (isTextBoxShown())
        closeTextBox();
}

// The bubble gets its text and place before it appears, so it never flashes empty.
void FilmStripKnob::showValuePopupAndStartTimer()
{
    // Callers check that the bubble exists, as it is used here without a test.
    refreshValuePopup();
    valuePopup->setVisible (true);
    // Ten ticks a second keep the text in step with changes that come from elsewhere, such as host
    // automation.
    startTimer (100);
}

void FilmStripKnob::refreshValuePopup()
{
    valuePopup->text = getTextFromValue (getValue());
    valuePopup->setPosition (this, 15, 10);
    valuePopup->repaint();
}

bool FilmStripKnob::isTextBoxShown() const
{
    // The width doubles as the open flag: 50 while typing, 0 otherwise.
    return getTextBoxWidth() > 0;
}

// Unconfirmed typing is dropped: only Return applies a typed value.
void FilmStripKnob::closeTextBox()
{
    // The edit is discarded while its label still exists. The style change then removes the box
    // and sets the width to 0, which marks it closed.
    hideTextBox (true);
    updateText();
    setTextBoxStyle (juce::Slider::NoTextBox, false, 0, 0);
}
} // namespace halvane
