#pragma once

#include <juce_core/juce_core.h>

/** Turns JSON from outside the plug-in (the downloaded news list) into a juce::var. Whatever
    could crash or misbehave in the framework's parser gives a void var, as does anything that
    is not a JSON object or array. */
namespace JsonInput
{
/** The framework's parser recurses once per nested array or object; the news list needs
    two levels. */
constexpr int maximumNesting = 32;

/** Parses UTF-8 text (an optional byte-order mark). */
juce::var parse (const void* data, size_t numBytes);
} // namespace JsonInput
