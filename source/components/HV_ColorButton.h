/*
 * Declares a text button that brings its own look-and-feel, so the two colours given at
 * construction are enough to style it.
 */
#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace halvane
{
/** A switch drawn as a rounded pill whose colour shows its toggle state. */
class HV_ColorButton : public juce::TextButton
{
public:
    class HV_ColorButtonLAF : public juce::LookAndFeel_V4
    {
    public:
        void drawButtonBackground (juce::Graphics&, juce::Button&, const juce::Colour& backgroundColour, bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown) override;
    };

    HV_ColorButton (juce::Colour buttonColour, juce::Colour buttonOnColour);
    ~HV_ColorButton() override;

    bool keyPressed (const juce::KeyPress&) override;
    std::unique_ptr<juce::AccessibilityHandler> createAccessibilityHandler() override;

    // The button refers to this object through a bare pointer, so call setLookAndFeel with another
    // one, or with null, before replacing or resetting it.
    std::unique_ptr<HV_ColorButtonLAF> colorButtonLookAndFeel;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (HV_ColorButton)
};
} // namespace halvane
