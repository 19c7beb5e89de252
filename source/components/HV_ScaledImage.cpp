#include "HV_ScaledImage.h"

namespace halvane
{
void HV_ScaledImage::paint (juce::Graphics& g)
{
    if (image.isValid() && ! g.getClipBounds().isEmpty())
        g.drawImageTransformed (image, juce::AffineTransform::scale (scale, scale), false);
}

void HV_ScaledImage::mouseDown (const juce::MouseEvent& e)
{
    if (editMode)
        dragger.startDraggingComponent (this, e);
}

void HV_ScaledImage::mouseDrag (const juce::MouseEvent& e)
{
    if (editMode)
        dragger.dragComponent (this, e, nullptr);
}

void HV_ScaledImage::mouseUp (const juce::MouseEvent& e)
{
    if (editMode)
        dragger.dragComponent (this, e, nullptr);
}

// The picture takes no keys; the listener base only keeps it in line with the other widgets.
bool HV_ScaledImage::keyPressed (const juce::KeyPress&, juce::Component*)
{
    return false;
}
std::unique_ptr<juce::AccessibilityHandler> HV_ScaledImage::createAccessibilityHandler()
{
    return createIgnoredAccessibilityHandler (*this);
}
} // namespace halvane
