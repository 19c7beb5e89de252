/*
 * Turns a resize corner opaque while the pointer is on it and transparent when it leaves, and
 * gives the parent its default size on a double-click.
 */
#include "HV_ResizableCornerComponent.h"

namespace halvane
{
HV_ResizableCornerComponent::HV_ResizableCornerComponent (juce::Component* componentToResize, juce::ComponentBoundsConstrainer* boundsConstrainer) :
    juce::ResizableCornerComponent (componentToResize, boundsConstrainer)
{
}

void HV_ResizableCornerComponent::mouseEnter (const juce::MouseEvent&)
{
    if (getAlpha() < 1.0f)
        setAlpha (1.0f);
}

void HV_ResizableCornerComponent::mouseExit (const juce::MouseEvent&)
{
    // A component with zero alpha still receives mouse events, so the next mouseEnter can bring it
    // back. Hiding it would end that.
    if (getAlpha() > 0.0f)
        setAlpha (0.0f);
}

void HV_ResizableCornerComponent::mouseDoubleClick (const juce::MouseEvent&)
{
    // Keeps the parent's top left corner where it is. The size is set directly, without going
    // through the constrainer.
    if (auto* parent = getParentComponent())
        parent->setBounds (parent->getX(), parent->getY(), defaultWidth, defaultHeight);
}
std::unique_ptr<juce::AccessibilityHandler> HV_ResizableCornerComponent::createAccessibilityHandler()
{
    return createIgnoredAccessibilityHandler (*this);
}
} // namespace halvane
