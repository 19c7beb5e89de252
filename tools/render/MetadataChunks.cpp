#include "MetadataChunks.h"

#include <initializer_list>

namespace MetadataChunks
{
namespace
{
juce::uint32 fourCC (const char* name)
{
    return juce::ByteOrder::bigEndianInt (name);
}

bool isOneOf (juce::uint32 type, std::initializer_list<const char*> names)
{
    for (auto* name : names)
        if (type == fourCC (name))
            return true;
    return false;
}

struct ChunkHeader
{
    juce::uint32 type = 0;
    juce::uint32 size = 0;
};

// Reads a chunk's type and size at a position; false at the end of the stream.
bool readHeader (juce::InputStream& stream, juce::int64 position, bool bigEndianSize, ChunkHeader& header)
{
    juce::uint8 bytes[8];
    if (! stream.setPosition (position) || stream.read (bytes, 8) != 8)
        return false;

    header.type = juce::ByteOrder::bigEndianInt (bytes);
    header.size = bigEndianSize ? juce::ByteOrder::bigEndianInt (bytes + 4) : juce::ByteOrder::littleEndianInt (bytes + 4);
    return true;
}

bool wavChunksFit (juce::InputStream& stream, bool isRF64, juce::int64 end)
{
    const auto total = stream.getTotalLength();
    juce::int64 position = 12;
    juce::int64 rf64DataSize = 0;
    ChunkHeader header;

    while (position < juce::jmin (end, total) && readHeader (stream, position, false, header))
    {
        const auto body = position + 8;
        auto size = static_cast<juce::int64> (header.size);

        if (isRF64 && header.type == fourCC ("ds64") && header.size >= 28)
        {
            // The 64-bit sizes of the whole file and of the audio chunk.
            stream.setPosition (body);
            end = stream.readInt64() + 8;
            rf64DataSize = stream.readInt64();
        }
        else if (header.type == fourCC ("data") && isRF64 && rf64DataSize > 0)
        {
            size = rf64DataSize;
        }
        else if (isOneOf (header.type, { "bext", "smpl", "inst", "cue ", "LIST" }) && size > total - body)
        {
            return false;
        }

        position = body + size + (size & 1);
    }
    return true;
}

bool aiffChunksFit (juce::InputStream& stream, juce::int64 end)
{
    const auto total = stream.getTotalLength();
    juce::int64 position = 12;
    ChunkHeader header;

    while (position < juce::jmin (end, total) && readHeader (stream, position, true, header))
    {
        const auto body = position + 8;
        const auto isList = isOneOf (header.type, { "MARK", "COMT" });

        if ((header.type == fourCC ("INST") || isList) && header.size > total - body)
            return false;

        // Markers and comments are counted first, and each takes at least 8 bytes: a count the
        // chunk cannot hold would have the reader make up to 65535 empty entries.
        if (isList && (! stream.setPosition (body) || 2 + 8 * static_cast<juce::int64> (static_cast<juce::uint16> (stream.readShortBigEndian())) > header.size))
            return false;

        const auto chunkEnd = body + header.size;
        position = chunkEnd + (chunkEnd & 1);
    }
    return true;
}
} // namespace

bool fitInStream (juce::InputStream& stream)
{
    juce::uint8 header[12];
    if (! stream.setPosition (0) || stream.read (header, 12) != 12)
        return true;

    const auto container = juce::ByteOrder::bigEndianInt (header);
    const auto form = juce::ByteOrder::bigEndianInt (header + 8);

    if ((container == fourCC ("RIFF") || container == fourCC ("RF64")) && form == fourCC ("WAVE"))
        return wavChunksFit (stream, container == fourCC ("RF64"), 8 + static_cast<juce::int64> (juce::ByteOrder::littleEndianInt (header + 4)));

    if (container == fourCC ("FORM") && (form == fourCC ("AIFF") || form == fourCC ("AIFC")))
        return aiffChunksFit (stream, 8 + static_cast<juce::int64> (juce::ByteOrder::bigEndianInt (header + 4)));

    return true;
}
} // namespace MetadataChunks
