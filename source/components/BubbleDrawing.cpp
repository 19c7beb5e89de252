/*
 * Fills and then strokes one rounded path in the bubble's own background and outline colours, so
 * the outline lies on top of the fill.
 */
#include "BubbleDrawing.h"

namespace halvane
{
void drawArrowlessBubble (juce::Graphics& g, juce::BubbleComponent& bubble, const juce::Rectangle<float>& body)
{
    juce::Path outline;
    outline.addRoundedRectangle (body, 3.0f);

    g.setColour (bubble.findColour (juce::BubbleComponent::backgroundColourId));
    g.fillPath (outline);
    g.setColour (bubble.findColour (juce::BubbleComponent::outlineColourId));
    g.strokePath (outline, juce::PathStrokeType (1.0f));
}
} // namespace halvane
