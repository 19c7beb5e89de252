#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace halvane
{
/** Draws one picture at a scale the editor sets as it resizes. */
class HV_ScaledImage : public juce::Component,
                       public juce::KeyListener
{
public:
    HV_ScaledImage() = default;

    void paint (juce::Graphics&) override;
    void mouseDown (const juce::MouseEvent&) override;
    void mouseDrag (const juce::MouseEvent&) override;
    void mouseUp (const juce::MouseEvent&) override;
    using juce::Component::keyPressed;
    bool keyPressed (const juce::KeyPress&, juce::Component*) override;
    /** Decoration: screen readers pass it by. */
    std::unique_ptr<juce::AccessibilityHandler> createAccessibilityHandler() override;

    bool editMode = false;
    juce::Image image;
    // Scales the drawing, not the component's bounds: an image 200 pixels wide at 0.5 covers 100,
    // and narrower bounds would clip it.
    float scale = 1.0f;
    juce::ComponentDragger dragger;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (HV_ScaledImage)
};
} // namespace halvane
