#include "HV_NewFloatParameter.h"

#include "VortiqAudioProcessor.h"
#include "dsp/Modulation.h"

#include <cmath>

HV_NewFloatParameter::HV_NewFloatParameter (VortiqAudioProcessor* ownerToUse,
                                            const juce::String& parameterID,
                                            const juce::String& nameToUse,
                                            juce::NormalisableRange<float> rangeToUse,
                                            const juce::String& labelToUse,
                                            float defaultValueToUse) :
    juce::AudioProcessorParameterWithID (parameterID,
                                         nameToUse,
                                         juce::AudioProcessorParameterWithIDAttributes()
                                             .withLabel (labelToUse)
                                             .withCategory (juce::AudioProcessorParameter::genericParameter)),
    range (rangeToUse),
    owner (ownerToUse),
    defaultValue (defaultValueToUse),
    name (nameToUse),
    label (labelToUse)
{
}

float HV_NewFloatParameter::getValue() const
{
    return value.load (std::memory_order_acquire);
}

void HV_NewFloatParameter::setValue (float newValue)
{
    value.store (newValue, std::memory_order_release);

    if (paramID == "BYP")
        owner->powerTarget.store (newValue, std::memory_order_release);
    else if (paramID == "SYNC")
    {
        // SPEED's text switches between the rate and the division form. Its value is only
        // announced, never written back, so an edit of SPEED at this moment is not lost.
        auto* speed = owner->speedParam;
        speed->sendValueChangedMessageToListeners (speed->getValue());
    }

    owner->parametersChanged = true;
}

float HV_NewFloatParameter::getDefaultValue() const
{
    return range.convertTo0to1 (defaultValue);
}

juce::String HV_NewFloatParameter::getName (int) const
{
    return name;
}

juce::String HV_NewFloatParameter::getLabel() const
{
    return {};
}

juce::String HV_NewFloatParameter::getText (float normalisedValue, int) const
{
    // A host may hand over any float; the range clamps it all the same, and a NaN stays NaN.
    const float x = std::isnan (normalisedValue) ? normalisedValue : range.convertFrom0to1 (juce::jlimit (0.0f, 1.0f, normalisedValue));

    if (paramID == "HQ" || paramID == "VINT" || paramID == "SYNC")
        return normalisedValue == 0.0f ? "Off" : "On";

    if (paramID == "SPEED")
    {
        // Worked out from the value asked about, as the engine would read it, so a host can
        // show the text of any value, not only the current one.
        const float v = VortiqAudioProcessor::engineValue (*this, normalisedValue);

        if (owner->engineValue (*owner->syncParam) > 0.5f)
        {
            const int index = Modulation::divisionIndexFor (v);
            return juce::isPositiveAndBelow (index, owner->divisionNames.size()) ? owner->divisionNames[index] : juce::String();
        }

        return juce::String (juce::roundToInt (x)) + "% (" + juce::String (Modulation::freeRate (v), 2) + " Hz)";
    }

    return juce::String (x, 1) + " " + label;
}

float HV_NewFloatParameter::getValueForText (const juce::String& text) const
{
    const auto x = static_cast<float> (text.getDoubleValue());
    return std::isnan (x) ? x : range.convertTo0to1 (range.getRange().clipValue (x));
}

bool HV_NewFloatParameter::isMetaParameter() const
{
    return paramID == "SYNC" && owner->wrapperType != juce::AudioProcessor::wrapperType_AAX;
}

void HV_NewFloatParameter::hiResTimerCallback()
{
    stopTimer();
}
