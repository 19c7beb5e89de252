#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** A display-only slider: shows the strip frame its value selects and ignores the mouse and
    the keyboard focus, so only its owner can change what it shows. */
class HV_Animation : public juce::Slider,
                     public juce::KeyListener
{
public:
    HV_Animation (juce::Image filmStrip, int numFrames, bool framesHorizontal);
    ~HV_Animation() override;

    void mouseEnter (const juce::MouseEvent&) override;
    void mouseDown (const juce::MouseEvent&) override;
    void mouseDrag (const juce::MouseEvent&) override;
    void mouseUp (const juce::MouseEvent&) override;
    void mouseWheelMove (const juce::MouseEvent&, const juce::MouseWheelDetails&) override;
    void paint (juce::Graphics&) override;
    using juce::Slider::keyPressed;
    bool keyPressed (const juce::KeyPress&, juce::Component*) override;
    /** An indicator: the control it shows the state of speaks for it. */
    std::unique_ptr<juce::AccessibilityHandler> createAccessibilityHandler() override;

    int getCurrentFrameIndex();

    int numFrames;
    bool framesHorizontal;
    bool editMode = false;
    juce::Image filmStrip;
    int frameWidth = 0;
    int frameHeight = 0;
    juce::ComponentDragger dragger;
    juce::ComponentBoundsConstrainer constrainer;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (HV_Animation)
};
