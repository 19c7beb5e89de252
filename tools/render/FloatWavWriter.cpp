/*
 * Streams float samples behind a header of fixed length, then rewrites that header once the length
 * is known. The constructor writes it with zero sizes, write appends interleaved blocks and counts
 * their frames, and finish returns to the start to store the real sizes, in 64-bit form if they
 * need it. The stream must therefore be seekable, with the header at position 0.
 */
#include "FloatWavWriter.h"

namespace
{
constexpr juce::uint32 bytesPerSample = 4;

void writeTag (juce::OutputStream& stream, const char* tag)
{
    stream.write (tag, 4);
}
} // namespace

FloatWavWriter::FloatWavWriter (juce::OutputStream& s, double rate, int channels, int maximumBlockSize) :
    stream (s), sampleRate (rate), numChannels (channels)
{
    interleaved.malloc (static_cast<size_t> (numChannels) * static_cast<size_t> (maximumBlockSize));
    writeHeader (false);
}

bool FloatWavWriter::write (const juce::AudioBuffer<float>& buffer, int start, int numSamples)
{
    // numSamples must not exceed the constructor's maximumBlockSize, since this scratch buffer is
    // never enlarged.
    auto* out = interleaved.get();
    for (int i = 0; i < numSamples; ++i)
        for (int c = 0; c < numChannels; ++c)
            *out++ = buffer.getSample (c, start + i);

    for (int i = 0; i < numSamples * numChannels; ++i)
        juce::ByteOrder::swapIfBigEndian (reinterpret_cast<juce::uint32*> (interleaved.get())[i]);

    numFrames += numSamples;
    return stream.write (interleaved.get(), static_cast<size_t> (numSamples * numChannels) * bytesPerSample);
}

bool FloatWavWriter::finish()
{
    const auto dataSize = static_cast<juce::uint64> (numFrames) * static_cast<juce::uint64> (numChannels) * bytesPerSample;
    // The RIFF size leaves out the first 8 bytes, hence data + 86: stereo fits up to 536870901
    // frames, and one more switches to RF64.
    const bool isRF64 = dataSize + headerSize - 8 > 0xffffffffu;

    if (! stream.setPosition (0))
        return false;
    writeHeader (isRF64);
    stream.flush();
    // Back to the end of the data, as rewriting the header left the position at byte 94.
    return stream.setPosition (headerSize + static_cast<juce::int64> (dataSize));
}

// Must write exactly headerSize bytes in both forms, or finish would overwrite samples: 12 + 36 +
// 26 + 12 + 8 = 94.
void FloatWavWriter::writeHeader (bool isRF64)
{
    const auto blockAlign = static_cast<juce::uint32> (numChannels) * bytesPerSample;
    const auto dataSize = static_cast<juce::uint64> (numFrames) * blockAlign;
    const auto riffSize = dataSize + headerSize - 8;
    // In RF64 the 32-bit fields hold all ones, which sends readers to the ds64 chunk for the real
    // sizes.
    const auto size32 = [isRF64] (juce::uint64 size)
    { return isRF64 ? 0xffffffffu : static_cast<juce::uint32> (size); };

    writeTag (stream, isRF64 ? "RF64" : "RIFF");
    stream.writeInt (static_cast<int> (size32 (riffSize)));
    writeTag (stream, "WAVE");

    // Room for the 64-bit sizes, kept as padding until the file needs them.
    writeTag (stream, isRF64 ? "ds64" : "JUNK");
    stream.writeInt (28);
    stream.writeInt64 (isRF64 ? static_cast<juce::int64> (riffSize) : 0);
    stream.writeInt64 (isRF64 ? static_cast<juce::int64> (dataSize) : 0);
    stream.writeInt64 (isRF64 ? numFrames : 0);
    stream.writeInt (0); // no table of other chunk sizes

    // WAVE_FORMAT_IEEE_FLOAT with the (empty) extension size that every format but PCM carries.
    // Not WAVE_FORMAT_EXTENSIBLE: sox then looks for a second extension size and warns.
    writeTag (stream, "fmt ");
    stream.writeInt (18);
    stream.writeShort (3);
    stream.writeShort (static_cast<short> (numChannels));
    stream.writeInt (static_cast<int> (sampleRate));
    stream.writeInt (static_cast<int> (static_cast<juce::uint32> (sampleRate) * blockAlign));
    stream.writeShort (static_cast<short> (blockAlign));
    stream.writeShort (static_cast<short> (8 * bytesPerSample));
    stream.writeShort (0);

    writeTag (stream, "fact");
    stream.writeInt (4);
    stream.writeInt (static_cast<int> (size32 (static_cast<juce::uint64> (numFrames))));

    writeTag (stream, "data");
    stream.writeInt (static_cast<int> (size32 (dataSize)));
}
