/*
 * Overlays replacement bytes on whatever a wrapped stream delivers, so that a reader sees patched
 * content while the source stays untouched. Length, position and exhaustion come straight from the
 * source; read() alone alters data.
 */
#include "PatchedInputStream.h"

PatchedInputStream::PatchedInputStream (std::unique_ptr<juce::InputStream> s, std::vector<Patch> p) :
    source (std::move (s)), patches (std::move (p))
{
}

juce::int64 PatchedInputStream::getTotalLength()
{
    return source->getTotalLength();
}

bool PatchedInputStream::isExhausted()
{
    return source->isExhausted();
}

int PatchedInputStream::read (void* destBuffer, int maxBytesToRead)
{
    // Taken before the read, which moves the source on: patch offsets count from the start of the
    // stream.
    const auto start = source->getPosition();
    const int numRead = source->read (destBuffer, maxBytesToRead);
    auto* bytes = static_cast<char*> (destBuffer);

    for (const auto& patch : patches)
    {
        const auto* replacement = static_cast<const char*> (patch.bytes.getData());
        const auto end = patch.offset + static_cast<juce::int64> (patch.bytes.getSize());

        // Copies only the overlap, so a patch may straddle two reads: of a patch at 12 to 15, a
        // 4-byte read from 10 gets bytes 12 and 13, at buffer indexes 2 and 3.
        for (auto position = juce::jmax (start, patch.offset); position < juce::jmin (start + numRead, end); ++position)
            bytes[position - start] = replacement[position - patch.offset];
    }

    return numRead;
}

juce::int64 PatchedInputStream::getPosition()
{
    return source->getPosition();
}

bool PatchedInputStream::setPosition (juce::int64 newPosition)
{
    return source->setPosition (newPosition);
}
