/*
 * Paints the label by calling its own look-and-feel object straight from paint, not the look the
 * component tree would supply, and keeps the label out of the accessibility tree.
 */
#include "HV_ResizableLabel.h"

void HV_ResizableLabel::HV_ResizableLabelLAF::drawLabel (juce::Graphics& g, juce::Label& label)
{
    g.fillAll (label.findColour (juce::Label::backgroundColourId));

    // During editing the label's text editor shows the text, so only the background and outline
    // are drawn here.
    if (! label.isBeingEdited())
    {
        const auto alpha = label.isEnabled() ? 1.0f : 0.5f;
        const auto textArea = label.getBorderSize().subtractedFrom (label.getLocalBounds());

        g.setFont (getLabelFont (label));
        g.setColour (label.findColour (juce::Label::textColourId).withMultipliedAlpha (alpha));
        // This call sets the two-line limit; a scale of 0 selects JUCE's default limit for
        // squeezing long text.
        g.drawFittedText (label.getText(), textArea, label.getJustificationType(), 2, 0.0f);
        g.setColour (label.findColour (juce::Label::outlineColourId).withMultipliedAlpha (alpha));
    }
    else if (label.isEnabled())
    {
        g.setColour (label.findColour (juce::Label::outlineColourId));
    }

    g.drawRect (label.getLocalBounds());
}

HV_ResizableLabel::HV_ResizableLabel() :
    labelLookAndFeel (std::make_unique<HV_ResizableLabelLAF>())
{
}

// Drawn through the private look directly, so a parent look's per-name fonts never apply.
void HV_ResizableLabel::paint (juce::Graphics& g)
{
    labelLookAndFeel->drawLabel (g, *this);
}

std::unique_ptr<juce::AccessibilityHandler> HV_ResizableLabel::createAccessibilityHandler()
{
    return createIgnoredAccessibilityHandler (*this);
}
