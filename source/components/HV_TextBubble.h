#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace halvane
{
/** The one-line text bubble every widget nests under its own name: the knob's value
    bubble and the hover-help bubbles. */
class HV_TextBubble : public juce::BubbleComponent
{
public:
    HV_TextBubble (juce::Component& owner, juce::Font font);

    void getContentSize (int& width, int& height) override;
    void paintContent (juce::Graphics&, int width, int height) override;
    /** The widget it belongs to speaks for it: a knob announces its own value. */
    std::unique_ptr<juce::AccessibilityHandler> createAccessibilityHandler() override;

    juce::Component& owner;
    juce::Font font;
    juce::String text;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (HV_TextBubble)
};

/** Replaces the widget's help bubble with a new one showing helpText next to owner. */
template <typename Bubble>
void showHelpBubble (std::unique_ptr<Bubble>& slot, juce::Component& owner, juce::Component* parent, int placement, const juce::Font& font, const juce::String& helpText)
{
    slot.reset();
    slot = std::make_unique<Bubble> (owner, font);
    slot->setAlwaysOnTop (true);
    slot->setAllowedPlacement (placement);
    slot->setLookAndFeel (&owner.getLookAndFeel());

    if (parent != nullptr)
        parent->addAndMakeVisible (*slot);
    else
        slot->addToDesktop (0);

    slot->setVisible (true);
    slot->text = helpText;
    slot->setPosition (&owner, 15, 10);
    slot->repaint();
}
} // namespace halvane
