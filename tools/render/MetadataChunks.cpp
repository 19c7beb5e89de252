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

PatchedInputStream::Patch renamed (juce::int64 position)
{
    return { position, juce::MemoryBlock ("hide", 4) };
}

// Walks to the end of the stream whatever the container claims, so that every chunk the
// framework could reach is seen.
std::vector<PatchedInputStream::Patch> hideInWav (juce::InputStream& stream, bool isRF64)
{
    std::vector<PatchedInputStream::Patch> patches;
    const auto total = stream.getTotalLength();
    juce::int64 position = 12;
    juce::int64 rf64DataSize = 0;
    ChunkHeader header;

    // The framework reads an RF64 file's first type as it looks for "ds64", and walks on from
    // there when it is another.
    if (isRF64 && readHeader (stream, position, false, header) && header.type != fourCC ("ds64"))
        position = 16;

    while (position < total && readHeader (stream, position, false, header))
    {
        const auto body = position + 8;
        auto size = static_cast<juce::int64> (header.size);

        // The framework takes the 64-bit size of the audio only from a "ds64" chunk that comes first.
        if (isRF64 && position == 12 && header.type == fourCC ("ds64") && header.size >= 28)
        {
            stream.setPosition (body + 8);
            rf64DataSize = stream.readInt64();
        }
        else if (isRF64 && header.type == fourCC ("data") && rf64DataSize > 0)
        {
            size = rf64DataSize;
        }
        // An empty one stays: the framework would stop walking at an unknown chunk of size 0,
        // and reads nothing from an empty metadata chunk.
        else if (size > 0 && isOneOf (header.type, { "bext", "smpl", "inst", "INST", "cue ", "axml", "iXML", "LIST", "acid", "Trkn" }))
        {
            patches.push_back (renamed (position));
        }

        position = body + size + (size & 1);
    }
    return patches;
}

std::vector<PatchedInputStream::Patch> hideInAiff (juce::InputStream& stream)
{
    std::vector<PatchedInputStream::Patch> patches;
    const auto total = stream.getTotalLength();
    juce::int64 position = 12;
    ChunkHeader header;

    while (position < total && readHeader (stream, position, true, header))
    {
        if (isOneOf (header.type, { "MARK", "COMT", "INST", "basc", "cate" }))
            patches.push_back (renamed (position));

        // Aligned to an even position rather than an even size, as the framework does.
        const auto chunkEnd = position + 8 + static_cast<juce::int64> (header.size);
        position = chunkEnd + (chunkEnd & 1);
    }
    return patches;
}
} // namespace

std::vector<PatchedInputStream::Patch> hide (juce::InputStream& stream)
{
    juce::uint8 header[12];
    if (! stream.setPosition (0) || stream.read (header, 12) != 12)
        return {};

    const auto container = juce::ByteOrder::bigEndianInt (header);
    const auto form = juce::ByteOrder::bigEndianInt (header + 8);

    if ((container == fourCC ("RIFF") || container == fourCC ("RF64")) && form == fourCC ("WAVE"))
        return hideInWav (stream, container == fourCC ("RF64"));

    if (container == fourCC ("FORM") && (form == fourCC ("AIFF") || form == fourCC ("AIFC")))
        return hideInAiff (stream);

    return {};
}
} // namespace MetadataChunks
