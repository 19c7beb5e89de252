/*
 * Draws a rotary slider as two concentric ellipses and ties it to the shared lock menu, key
 * handling and parameter accessibility. The look-and-feel member carries the colours of both the
 * knob and its pop-up menu. A right press opens the menu, whose result comes back through a static
 * callback and is applied to the lock flags, while other presses go on to the slider. The timer
 * callback lowers isAdjusting once the mouse button is up.
 */
#include "HV_ColorKnob.h"

#include "ControlKeys.h"
#include "LockMenu.h"
#include "ParameterSliderAccessibility.h"

namespace halvane
{
void HV_ColorKnob::HV_ColorKnobLAF::drawRotarySlider (juce::Graphics& g, int x, int y, int width, int height, float sliderPos, float, float, juce::Slider& slider)
{
    g.setColour (slider.findColour (juce::Slider::backgroundColourId));
    g.fillEllipse ((float)x, (float)y, (float)width, (float)height);

    const auto centreX = (float)x + (float)width * 0.5f;
    const auto centreY = (float)y + (float)height * 0.5f;
    // The position runs from 0 to 1 and scales the diameter, not the area. At 0.5 in a box 40
    // pixels wide, the inner disc is 20 pixels wide and covers a quarter of the outer one.
    const auto fillWidth = (float)width * sliderPos;
    const auto fillHeight = (float)height * sliderPos;

    g.setColour (slider.findColour (juce::Slider::rotarySliderFillColourId));
    g.fillEllipse (centreX - fillWidth * 0.5f, centreY - fillHeight * 0.5f, fillWidth, fillHeight);
}

HV_ColorKnob::HV_ColorKnob (juce::Colour backgroundColour, juce::Colour fillColour, juce::AudioProcessorParameter* boundParameter) :
    parameter (boundParameter)
{
    // The assertion acts only in debug builds, so the pointer is tested again below. With null the
    // index keeps its default of 0.
    jassert (parameter != nullptr);

    knobLookAndFeel.setColour (juce::Slider::backgroundColourId, backgroundColour);
    knobLookAndFeel.setColour (juce::Slider::rotarySliderFillColourId, fillColour);
    knobLookAndFeel.setColour (juce::Slider::textBoxOutlineColourId, juce::Colour (0x00000000));
    knobLookAndFeel.setColour (juce::PopupMenu::backgroundColourId, juce::Colour (0xff2b302c));
    knobLookAndFeel.setColour (juce::PopupMenu::textColourId, juce::Colour (0xffe8e0cb));
    knobLookAndFeel.setColour (juce::PopupMenu::highlightedBackgroundColourId, juce::Colour (0xffe8e0cb));
    knobLookAndFeel.setColour (juce::PopupMenu::highlightedTextColourId, juce::Colour (0xff2b302c));

    if (parameter != nullptr)
        parameterIndex = parameter->getParameterIndex();

    setSliderStyle (juce::Slider::RotaryVerticalDrag);
    setTextBoxStyle (juce::Slider::NoTextBox, true, 0, 0);
    // Attached after the colours are set, because changing a colour in a look-and-feel does not
    // notify the components that use it.
    setLookAndFeel (&knobLookAndFeel);
    setWantsKeyboardFocus (true);
}

HV_ColorKnob::~HV_ColorKnob()
{
    // The look-and-feel is a member of this class and is destroyed before the slider base, which
    // must not still refer to it.
    setLookAndFeel (nullptr);
}

void HV_ColorKnob::showLockMenu()
{
    // forComponent watches the knob and passes null to the callback if the knob is deleted while
    // the menu is open, which is why lockMenuResult tests its pointer.
    LockMenu::show (*this, locked, juce::ModalCallbackFunction::forComponent (lockMenuResult, this));
}

void HV_ColorKnob::lockMenuResult (int result, HV_ColorKnob* knob)
{
    if (knob != nullptr)
        LockMenu::applyResult (result, knob->locked, knob->unlockAllRequested);
}

// Only the right button opens the menu here; a Control-click stays an ordinary press.
void HV_ColorKnob::mouseDown (const juce::MouseEvent& e)
{
    // Returning early keeps the slider from seeing the press that opens the menu. With
    // lockMenuEnabled off, a right press reaches the slider like any other.
    if (juce::ModifierKeys::getCurrentModifiers().isRightButtonDown() && lockMenuEnabled)
    {
        showLockMenu();
        return;
    }

    juce::Slider::mouseDown (e);
}

bool HV_ColorKnob::keyPressed (const juce::KeyPress& key)
{
    return ControlKeys::knob (*this, key);
}

std::unique_ptr<juce::AccessibilityHandler> HV_ColorKnob::createAccessibilityHandler()
{
    return std::make_unique<ParameterSliderAccessibilityHandler> (*this, parameter);
}

// Holds isAdjusting up for as long as the knob is held, even when the value rests.
void HV_ColorKnob::timerCallback()
{
    // Leaving without stopping the timer makes the next tick test again. The first tick after the
    // release lowers the flag and ends the timer.
    if (! isAdjusting || isMouseButtonDown())
        return;

    isAdjusting = false;
    stopTimer();
}
} // namespace halvane
