#pragma once

#include <juce_core/juce_core.h>

/** How values are read back from a stored Vortiq_Preset element, kept apart from the processor
    so that the exact rules can be exercised on their own. */
namespace StateElement
{
constexpr const char* tagName = "Vortiq_Preset";

/** Tags are compared without regard to letter case. */
bool hasStateTag (const juce::XmlElement& element);

/** The attribute's leading decimal number (0 when it holds none), or the default when the
    attribute is missing or reads as NaN; kept within [0, 1] because the engine indexes tables
    with these values. */
float readParameterValue (const juce::XmlElement& element, const juce::String& key, float defaultValue);

/** The stored editor dimension when it is a whole number of pixels from 1 up, else current. */
int readEditorDimension (const juce::XmlElement& element, const juce::String& key, int current);
} // namespace StateElement
