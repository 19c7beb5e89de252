#include "FlacStreamInfo.h"

namespace FlacStreamInfo
{
namespace
{
constexpr int fieldSize = 5;

// An ID3v2 tag in front of the stream, which FLAC decoders skip: "ID3", version, flags and a
// size in four 7-bit bytes, plus a footer of 10 bytes when the flags say so.
juce::int64 skipId3Tag (juce::InputStream& stream)
{
    juce::uint8 header[10];
    if (stream.read (header, 10) != 10 || std::memcmp (header, "ID3", 3) != 0)
        return 0;

    juce::int64 size = 0;
    for (int i = 6; i < 10; ++i)
        size = (size << 7) | (header[i] & 0x7f);

    return 10 + size + ((header[5] & 0x10) != 0 ? 10 : 0);
}
} // namespace

std::optional<TotalSamples> findTotalSamples (juce::InputStream& stream)
{
    const auto start = skipId3Tag (stream);
    if (! stream.setPosition (start))
        return std::nullopt;

    // "fLaC", then the first block's header: type 0 (stream information), length 34.
    juce::uint8 header[8 + 18];
    if (stream.read (header, sizeof (header)) != static_cast<int> (sizeof (header)))
        return std::nullopt;

    const bool isStreamInfo = std::memcmp (header, "fLaC", 4) == 0 && (header[4] & 0x7f) == 0 && header[5] == 0 && header[6] == 0 && header[7] == 34;
    if (! isStreamInfo)
        return std::nullopt;

    // Block sizes, frame sizes, then 20 bits of rate, 3 of channels, 5 of depth and 36 of samples.
    const auto* field = header + 8 + 13;
    juce::uint64 claimed = field[0] & 0x0fu;
    for (int i = 1; i < fieldSize; ++i)
        claimed = (claimed << 8) | field[i];

    // The first byte's high bits belong to the sample depth.
    const char zeroed[fieldSize] = { static_cast<char> (field[0] & 0xf0), 0, 0, 0, 0 };
    return TotalSamples{ claimed, { start + 8 + 13, juce::MemoryBlock (zeroed, fieldSize) } };
}

} // namespace FlacStreamInfo
