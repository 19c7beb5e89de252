/*
 * Declares a rotary slider that holds its own look-and-feel and a pointer to the plug-in parameter
 * it stands for. The lock and adjustment flags are public, so an owner can read and set them. The
 * timer base serves the adjustment flag, which has to outlast the single value changes of one
 * gesture.
 */
#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

namespace halvane
{
/** The small vector knob: a background disc and a value disc whose diameter is the value. */
class HV_ColorKnob : public juce::Slider,
                     public juce::Timer
{
public:
    class HV_ColorKnobLAF : public juce::LookAndFeel_V3
    {
    public:
        void drawRotarySlider (juce::Graphics&, int x, int y, int width, int height, float sliderPos, float rotaryStartAngle, float rotaryEndAngle, juce::Slider&) override;
    };

    HV_ColorKnob (juce::Colour backgroundColour, juce::Colour fillColour, juce::AudioProcessorParameter* parameter);
    ~HV_ColorKnob() override;

    void showLockMenu();
    static void lockMenuResult (int result, HV_ColorKnob* knob);

    void mouseDown (const juce::MouseEvent&) override;
    bool keyPressed (const juce::KeyPress&) override;
    void timerCallback() override;
    std::unique_ptr<juce::AccessibilityHandler> createAccessibilityHandler() override;

    bool isAdjusting = false;
    bool lockMenuEnabled = true;
    bool locked = false;
    bool unlockAllRequested = false;
    // Stays 0 without a parameter, so 0 alone does not tell the first parameter from none.
    int parameterIndex = 0;
    HV_ColorKnobLAF knobLookAndFeel;
    // Not owned. It must outlive the knob, because the accessibility handler is built from it on
    // request, later than the constructor.
    juce::AudioProcessorParameter* parameter;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (HV_ColorKnob)
};
} // namespace halvane
