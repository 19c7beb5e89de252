#pragma once

#include <juce_core/juce_core.h>

/** Numbers read from stored text (state, presets, settings), with no undefined behaviour
    whatever the text holds. */
namespace NumberText
{
/** The text's leading decimal number as the framework reads it (0 when there is none,
    "nan" and "inf" included). */
double leadingNumber (const juce::String& text);

/** The text's leading whole number, saturating at the limits of int. */
int leadingInt (const juce::String& text);

/** True when the whole text, apart from surrounding blanks, is one decimal number. */
bool isPlainNumber (const juce::String& text);
} // namespace NumberText
