#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

namespace halvane
{
/** A knob as a screen reader meets it: titled with its parameter's name and read with the
    parameter's own text, the words a host shows. Setting, incrementing and decrementing it go
    through the slider inside one change gesture, so the host records one step. */
class ParameterSliderAccessibilityHandler : public juce::AccessibilityHandler
{
public:
    /** Without a parameter it reads as the slider's own text. */
    ParameterSliderAccessibilityHandler (juce::Slider&, juce::AudioProcessorParameter*);

    juce::String getTitle() const override;
    juce::String getHelp() const override;

    /** One keyboard or assistive step, a hundredth of the range. */
    static constexpr double step = 0.01;

private:
    juce::Slider& slider;
    juce::AudioProcessorParameter* parameter;
};
} // namespace halvane
