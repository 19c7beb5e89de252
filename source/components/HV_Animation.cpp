/*
 * Shows the strip frame that matches the slider's value, leaving the geometry and drawing to
 * FilmStrip. The mouse overrides never call the slider base, so a drag moves the whole component
 * in edit mode and otherwise does nothing. Edit mode relies on an order of events: entering
 * prepares the constrainer, pressing starts the dragger, and dragging uses both.
 */
#include "HV_Animation.h"

#include "EditMode.h"
#include "FilmStrip.h"

using halvane::EditMode;
using halvane::FilmStrip;

HV_Animation::HV_Animation (juce::Image strip, int frames, bool horizontal) :
    numFrames (frames),
    framesHorizontal (horizontal),
    filmStrip (std::move (strip))
{
    // Reads the member and not the argument, which has already been moved from.
    const auto frame = FilmStrip::frameSize (filmStrip, numFrames, framesHorizontal);
    frameWidth = frame.getWidth();
    frameHeight = frame.getHeight();

    // The component listens to its own keys, which is what brings them to the two-argument
    // keyPressed. The destructor takes the registration back.
    addKeyListener (this);
    // Its edit-mode nudges are for a layout tool; a keyboard user has nothing to do here.
    setWantsKeyboardFocus (false);
}

HV_Animation::~HV_Animation()
{
    removeKeyListener (this);
}

void HV_Animation::mouseEnter (const juce::MouseEvent&)
{
    EditMode::keepInsideParent (constrainer, *this);
}

void HV_Animation::mouseDown (const juce::MouseEvent& e)
{
    if (editMode)
        dragger.startDraggingComponent (this, e);
}

void HV_Animation::mouseDrag (const juce::MouseEvent& e)
{
    if (editMode)
        dragger.dragComponent (this, e, &constrainer);
}

void HV_Animation::mouseUp (const juce::MouseEvent& e)
{
    if (editMode)
        dragger.dragComponent (this, e, &constrainer);
}

// The slider base would change the value on a scroll. The empty body prevents that and also ends
// the event here instead of passing it to the parent.
void HV_Animation::mouseWheelMove (const juce::MouseEvent&, const juce::MouseWheelDetails&)
{
}

int HV_Animation::getCurrentFrameIndex()
{
    // The frame follows the position within the slider's range, not the raw value: 5 in an
    // unskewed range of 0 to 10 is passed on as 0.5.
    return FilmStrip::frameIndex (numFrames, valueToProportionOfLength (getValue()));
}

void HV_Animation::paint (juce::Graphics& g)
{
    FilmStrip::drawFrame (g, filmStrip, getCurrentFrameIndex(), { frameWidth, frameHeight }, framesHorizontal, getLocalBounds());
}

bool HV_Animation::keyPressed (const juce::KeyPress& key, juce::Component*)
{
    return editMode && EditMode::nudgeWithArrowKey (*this, key);
}

std::unique_ptr<juce::AccessibilityHandler> HV_Animation::createAccessibilityHandler()
{
    return createIgnoredAccessibilityHandler (*this);
}
