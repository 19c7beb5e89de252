/*
 * Copies the extras field by field out of a processor and back into one. Both directions copy the
 * whole lock table, so the processor's table must have exactly as many entries as UiExtras::locks.
 */
#include "ProcessorExtras.h"

#include "processor/VortiqAudioProcessor.h"
#include "processor/XmlInput.h"

#include <cstring>

namespace ProcessorExtras
{
UiExtras extrasOf (VortiqAudioProcessor& processor)
{
    UiExtras extras;

    // A name longer than the message holds is cut at a character boundary.
    const auto* name = processor.presetName.toRawUTF8();
    auto bytes = std::min (std::strlen (name), UiExtras::maximumNameBytes);
    // If a two-byte character fills bytes 1022 and 1023, the cut at 1023 would split it; byte 1023
    // is a continuation byte, so the cut moves back to 1022. A name that fits never enters the
    // loop.
    while (bytes > 0 && bytes < std::strlen (name) && (static_cast<unsigned char> (name[bytes]) & 0xc0) == 0x80)
        --bytes;
    // The array starts zeroed and its last byte is never filled, so the name stays terminated.
    std::memcpy (extras.presetName.data(), name, bytes);

    extras.presetIndex = processor.presetIndex;
    extras.presetModified = processor.settings->presetModified;
    extras.editorWidth = processor.editorWidth;
    extras.editorHeight = processor.editorHeight;
    std::copy (processor.parameterLocks.begin(), processor.parameterLocks.end(), extras.locks.begin());
    extras.followHostTempo = processor.followHostTempo;
    return extras;
}

void apply (const UiExtras& extras, VortiqAudioProcessor& processor)
{
    const auto* name = extras.presetName.data();
    // A refused name holds back only itself; the other fields are still applied.
    if (XmlInput::isWellFormedUtf8 (reinterpret_cast<const unsigned char*> (name), std::strlen (name)))
        processor.presetName = juce::String::fromUTF8 (name);

    processor.presetIndex = extras.presetIndex;
    processor.settings->presetModified = extras.presetModified;
    processor.editorWidth = extras.editorWidth;
    processor.editorHeight = extras.editorHeight;
    std::copy (extras.locks.begin(), extras.locks.end(), processor.parameterLocks.begin());
    processor.followHostTempo = extras.followHostTempo;
}
} // namespace ProcessorExtras
