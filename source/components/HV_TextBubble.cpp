/*
 * Sizes and draws one centred line of text for the bubble base class, taking the colour from the
 * widget that owns the bubble.
 */
#include "HV_TextBubble.h"

namespace halvane
{
HV_TextBubble::HV_TextBubble (juce::Component& ownerComponent, juce::Font textFont) :
    owner (ownerComponent),
    font (std::move (textFont))
{
}

void HV_TextBubble::getContentSize (int& width, int& height)
{
    // Rounding up and adding 18 pixels leaves room at the sides: text 40.2 wide gives 41 + 18 =
    // 59.
    width = (int)std::ceil (font.getStringWidthFloat (text)) + 18;
    height = (int)(font.getHeight() * 1.6f);
}

void HV_TextBubble::paintContent (juce::Graphics& g, int width, int height)
{
    g.setFont (font);
    g.setColour (owner.findColour (juce::TooltipWindow::textColourId, true));
    g.drawFittedText (text, 0, 0, width, height, juce::Justification::centred, 1);
}
std::unique_ptr<juce::AccessibilityHandler> HV_TextBubble::createAccessibilityHandler()
{
    return createIgnoredAccessibilityHandler (*this);
}
} // namespace halvane
