#pragma once

#include "processor/VortiqAudioProcessor.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <array>

namespace testing_support
{
using ParameterValues = std::array<float, 8>;

/** A setting far from the defaults in every parameter, so nothing passes by accident. */
inline constexpr ParameterValues distinctValues{1.0f, 0.0f, 0.8f, 1.0f, 1.0f, 0.25f, 0.75f, 0.4f};

inline void setValues (VortiqAudioProcessor& processor, const ParameterValues& values)
{
    for (auto* p : processor.getParameters())
        p->setValueNotifyingHost (values[static_cast<size_t> (p->getParameterIndex())]);
}

inline ParameterValues valuesOf (VortiqAudioProcessor& processor)
{
    ParameterValues values{};
    for (auto* p : processor.getParameters())
        values[static_cast<size_t> (p->getParameterIndex())] = p->getValue();
    return values;
}

inline ParameterValues defaultsOf (VortiqAudioProcessor& processor)
{
    ParameterValues values{};
    for (auto* p : processor.getParameters())
        values[static_cast<size_t> (p->getParameterIndex())] = p->getDefaultValue();
    return values;
}

/** The host's blob wrapper around any text, with a chosen length field. */
inline juce::MemoryBlock wrapText (const juce::String& text, int lengthField, juce::uint32 magic = 0x21324356)
{
    juce::MemoryOutputStream out;
    out.writeInt (static_cast<int> (magic));
    out.writeInt (lengthField);
    out << text;
    out.writeByte (0);
    return out.getMemoryBlock();
}

inline juce::MemoryBlock wrapText (const juce::String& text)
{
    return wrapText (text, static_cast<int> (text.getNumBytesAsUTF8()));
}

inline void setState (VortiqAudioProcessor& processor, const juce::MemoryBlock& blob)
{
    processor.setStateInformation (blob.getData(), static_cast<int> (blob.getSize()));
}

/** Everything a state call could change, for before/after comparisons. */
inline juce::MemoryBlock snapshot (VortiqAudioProcessor& processor)
{
    juce::MemoryBlock blob;
    processor.getStateInformation (blob);
    return blob;
}
} // namespace testing_support
