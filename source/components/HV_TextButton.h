/*
 * Joins a text button, its private look and a timer that delays the help bubble. The editor
 * configures it through the public fields, which are read at drawing time or when the bubble
 * opens.
 */
#pragma once

#include "HV_TextBubble.h"

/** A command button that draws only its text, in a font the editor chooses, over a
    background that brightens while pressed, optionally inside a thin frame. */
class HV_TextButton : public juce::TextButton,
                      public juce::Timer
{
public:
    /* Adds nothing but a distinct nested type, which showHelpBubble creates from the type of
       helpPopup. */
    class helpPopupDisplayComponent : public halvane::HV_TextBubble
    {
    public:
        using HV_TextBubble::HV_TextBubble;
    };

    class HV_TextButtonLAF : public juce::LookAndFeel_V3
    {
    public:
        void drawButtonBackground (juce::Graphics&, juce::Button&, const juce::Colour& backgroundColour, bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown) override;
        juce::Font getTextButtonFont (juce::TextButton&, int buttonHeight) override;
        void drawButtonText (juce::Graphics&, juce::TextButton&, bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown) override;
        void drawBubble (juce::Graphics&, juce::BubbleComponent&, const juce::Point<float>& tip, const juce::Rectangle<float>& body) override;

        /* Used for both measuring and drawing the text, whatever the button's height. */
        juce::Font font;
        bool drawFrame = false;
    };

    HV_TextButton (juce::Colour textOffColour, juce::Colour textOnColour);
    ~HV_TextButton() override;

    bool keyPressed (const juce::KeyPress&) override;
    std::unique_ptr<juce::AccessibilityHandler> createAccessibilityHandler() override;

    void mouseEnter (const juce::MouseEvent&) override;
    void mouseExit (const juce::MouseEvent&) override;
    void timerCallback() override;

    /* Copied into the bubble as it opens, so a change shows from the next hover. */
    juce::String helpText;
    std::unique_ptr<helpPopupDisplayComponent> helpPopup;
    /* Not owned. When null, the bubble becomes a desktop window of its own; otherwise the parent
       must still exist when the timer fires. */
    juce::Component* helpPopupParent = nullptr;
    bool helpEnabled = false;
    std::unique_ptr<HV_TextButtonLAF> textButtonLookAndFeel;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (HV_TextButton)
};
