/*
 * Exposes a slider as an adjustable value, worded by its parameter when there is one. Reads come
 * from the slider and writes go back through it, so its listeners hear assistive changes as they
 * hear a drag.
 */
#include "ParameterSliderAccessibility.h"

namespace halvane
{
namespace
{
class ParameterValue : public juce::AccessibilityValueInterface
{
public:
    ParameterValue (juce::Slider& s, juce::AudioProcessorParameter* p) :
        slider (s), parameter (p)
    {
    }

    bool isReadOnly() const override
    {
        return false;
    }

    double getCurrentValue() const override
    {
        return slider.getValue();
    }

    void setValue (double newValue) override
    {
        // The synchronous notification lands inside the drag gesture; an asynchronous one could
        // arrive after the gesture had ended.
        const juce::Slider::ScopedDragNotification gesture (slider);
        slider.setValue (newValue, juce::sendNotificationSync);
    }

    juce::String getCurrentValueAsString() const override
    {
        if (parameter == nullptr)
            return slider.getTextFromValue (slider.getValue());

        // The slider's value is passed on as the parameter's normalised value, so with a parameter
        // the slider must run in 0 to 1 units. The same holds for the text conversion below.
        return parameter->getText ((float)slider.getValue(), 1024);
    }

    void setValueAsString (const juce::String& text) override
    {
        setValue (parameter != nullptr ? (double)parameter->getValueForText (text) : slider.getValueFromText (text));
    }

    AccessibleValueRange getRange() const override
    {
        // The step scales with the range: 0 to 1 gives 0.01, and -12 to 12 gives 0.24.
        return { { slider.getMinimum(), slider.getMaximum() }, ParameterSliderAccessibilityHandler::step * (slider.getMaximum() - slider.getMinimum()) };
    }

private:
    juce::Slider& slider;
    juce::AudioProcessorParameter* parameter;
};
} // namespace

ParameterSliderAccessibilityHandler::ParameterSliderAccessibilityHandler (juce::Slider& s, juce::AudioProcessorParameter* p) :
    juce::AccessibilityHandler (s, juce::AccessibilityRole::slider, {}, { std::make_unique<ParameterValue> (s, p) }),
    slider (s),
    parameter (p)
{
}

juce::String ParameterSliderAccessibilityHandler::getTitle() const
{
    const auto title = juce::AccessibilityHandler::getTitle();
    // A title set on the component wins; the parameter's name, limited to 64 characters, fills in
    // for an empty one.
    return title.isNotEmpty() || parameter == nullptr ? title : parameter->getName (64);
}

juce::String ParameterSliderAccessibilityHandler::getHelp() const
{
    return slider.getTooltip();
}
} // namespace halvane
