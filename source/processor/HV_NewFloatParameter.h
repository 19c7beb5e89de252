#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <atomic>

class VortiqAudioProcessor;

/** The plug-in's parameter: a normalised float with a linear natural range, its own value
    texts, and the side effects its owner relies on. */
class HV_NewFloatParameter : public juce::AudioProcessorParameterWithID,
                             private juce::HighResolutionTimer
{
public:
    HV_NewFloatParameter (VortiqAudioProcessor* owner,
                          const juce::String& parameterID,
                          const juce::String& name,
                          juce::NormalisableRange<float> range,
                          const juce::String& label,
                          float defaultValue);

    float getValue() const override;
    void setValue (float newValue) override;
    float getDefaultValue() const override;
    juce::String getName (int maximumStringLength) const override;
    juce::String getLabel() const override;
    juce::String getText (float normalisedValue, int maximumStringLength) const override;
    float getValueForText (const juce::String& text) const override;
    bool isMetaParameter() const override;

    /** The unit shown in the value text ("dB", "%"), empty for switches. */
    const juce::String& getUnit() const noexcept
    {
        return label;
    }

    juce::NormalisableRange<float> range;

private:
    void hiResTimerCallback() override;

    VortiqAudioProcessor* owner;
    float defaultValue;
    // Written by hosts and the editor on their threads, read by the audio thread.
    std::atomic<float> value{ 0.0f };
    juce::String name;
    juce::String label;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (HV_NewFloatParameter)
};
