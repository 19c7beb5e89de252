#include "StateElement.h"

#include "NumberText.h"

namespace StateElement
{
namespace
{
// Far beyond any screen, and small enough that the conversion to int is always defined.
constexpr double largestEditorDimension = 65535.0;
} // namespace

bool hasStateTag (const juce::XmlElement& element)
{
    return element.getTagName().equalsIgnoreCase (tagName);
}

float readParameterValue (const juce::XmlElement& element, const juce::String& key, float defaultValue)
{
    if (! element.hasAttribute (key))
        return defaultValue;

    const double stored = NumberText::leadingNumber (element.getStringAttribute (key));
    if (std::isnan (stored))
        return defaultValue;

    // Clamped as a double: converting an out-of-range double to float is undefined.
    return static_cast<float> (juce::jlimit (0.0, 1.0, stored));
}

int readEditorDimension (const juce::XmlElement& element, const juce::String& key, int current)
{
    if (! element.hasAttribute (key))
        return current;

    const double stored = std::trunc (NumberText::leadingNumber (element.getStringAttribute (key)));
    if (! (stored >= 1.0 && stored <= largestEditorDimension))
        return current;

    return static_cast<int> (stored);
}
} // namespace StateElement
