// Damaged copies of ordinary audio files, as recorders and other programs leave them: the
// renderer never renders more than a file really holds, and says what it did in one line.

#include "RenderToolFixture.h"

#include "TestSignals.h"

namespace
{
// A tenth of a second at 48 kHz. The expected messages below spell the number out as "holds 4800"
// and "claims 4800", so they have to change along with it.
constexpr int numFrames = 4800;

juce::MemoryBlock encode (juce::AudioFormat& format, int bits)
{
    juce::AudioBuffer<float> audio (2, numFrames);
    testing_support::fillSine (audio, 440.0, 48000.0, 0.5f);

    juce::MemoryBlock bytes;
    {
        std::unique_ptr<juce::AudioFormatWriter> writer (
            format.createWriterFor (new juce::MemoryOutputStream (bytes, false), 48000.0, 2, bits, {}, 0));
        // The writer owns the stream, and only its destruction at the end of this scope completes
        // the header and trims the block to the bytes written. The return therefore has to stay
        // outside the scope.
        writer->writeFromAudioSampleBuffer (audio, 0, numFrames);
    }
    return bytes;
}

// Returns the offset of the first match of a four-letter tag at any byte position, not just at
// chunk boundaries. If there is none it records a failure and returns 0, so the caller still gets
// an offset inside the block.
size_t find (const juce::MemoryBlock& bytes, const char* tag)
{
    const auto* data = static_cast<const char*> (bytes.getData());
    // Written as i + 4 <= size because size - 4 would wrap round to a huge number for a block
    // shorter than four bytes.
    for (size_t i = 0; i + 4 <= bytes.getSize(); ++i)
        if (std::memcmp (data + i, tag, 4) == 0)
            return i;
    ADD_FAILURE() << "no " << tag << " chunk";
    return 0;
}

// WAV byte order, lowest byte first: 0x7ffffff0 is stored as f0 ff ff 7f.
void putLittleEndian (juce::MemoryBlock& bytes, size_t offset, juce::uint32 value)
{
    for (size_t i = 0; i < 4; ++i)
        bytes[offset + i] = static_cast<char> ((value >> (8 * i)) & 0xff);
}

// AIFF byte order, highest byte first: the shifts run 24, 16, 8, 0, so 0x7ffffff0 is stored as 7f
// ff ff f0.
void putBigEndian (juce::MemoryBlock& bytes, size_t offset, juce::uint32 value)
{
    for (size_t i = 0; i < 4; ++i)
        bytes[offset + i] = static_cast<char> ((value >> (24 - 8 * i)) & 0xff);
}

// Works on its own copy, so wavBytes can be cut at several places in one table.
juce::MemoryBlock cut (juce::MemoryBlock bytes, size_t size)
{
    bytes.setSize (size);
    return bytes;
}

// 16-bit stereo: four bytes a frame.
juce::MemoryBlock wav()
{
    juce::WavAudioFormat format;
    return encode (format, 16);
}

size_t wavDataStart (const juce::MemoryBlock& bytes)
{
    // Four bytes of tag and four of size come before the first sample.
    return find (bytes, "data") + 8;
}

juce::MemoryBlock wavClaiming (juce::uint32 dataSize)
{
    auto bytes = wav();
    // Only the size of the data chunk changes. The audio behind it stays complete, which is why
    // 4800 frames can still be rendered.
    putLittleEndian (bytes, find (bytes, "data") + 4, dataSize);
    return bytes;
}

juce::MemoryBlock aiffClaimingTooMuch()
{
    juce::AiffAudioFormat format;
    auto bytes = encode (format, 16);
    // Tag, chunk size and the two-byte channel count take 10 bytes, and the frame count follows.
    // The claim is made both here and in the size of the sound chunk below.
    putBigEndian (bytes, find (bytes, "COMM") + 10, 0x7ffffff0); // frames
    putBigEndian (bytes, find (bytes, "SSND") + 4, 0x7ffffff0);
    return bytes;
}

juce::MemoryBlock flac()
{
    juce::FlacAudioFormat format;
    return encode (format, 16);
}

// The stream information block follows "fLaC" and its 4-byte header.
juce::MemoryBlock flacWithStreamInfo (std::function<void (juce::uint8*)> damage)
{
    auto bytes = flac();
    damage (static_cast<juce::uint8*> (bytes.getData()) + 8);
    return bytes;
}

juce::MemoryBlock wavWithHugeBroadcastChunk()
{
    const auto original = wav();
    juce::MemoryOutputStream out;
    // The first 12 bytes are "RIFF", the size and "WAVE". The added chunk claims almost 4 GB but
    // brings no content, so the format and data chunks that follow it fall inside its claimed
    // range.
    out.write (original.getData(), 12);
    out.write ("bext", 4);
    out.writeInt (static_cast<int> (0xfffffff0u));
    out.write (static_cast<const char*> (original.getData()) + 12, original.getSize() - 12);
    return out.getMemoryBlock();
}
} // namespace

TEST_F (RenderTool, NeverRendersMoreThanADamagedFileHolds)
{
    const auto wavBytes = wav();
    // The matching case keeps two bytes more than 1000 four-byte frames. The incomplete frame must
    // be dropped, not rendered or counted.
    const auto framesInTruncatedWav = 1000;

    // In the FLAC cases, the low half of info[13] and the next four bytes are the 36-bit sample
    // count; all ones claims 68,719,476,735 frames. info[10], info[11] and the high half of
    // info[12] are the sample rate, which becomes 0. Masking with 0x0f keeps the neighbouring bits
    // of the channel count and sample size.
    const struct
    {
        const char* name;
        juce::MemoryBlock bytes;
        bool rendered;
        const char* message;
        int length; // of the output, when rendered; 0 for "fewer than the header claims"
    } cases[] = {
        { "data-claims-hours.wav", wavClaiming (0x7ffffff0), true, "holds 4800", numFrames },
        { "ssnd-claims-hours.aiff", aiffClaimingTooMuch(), true, "holds 4800", numFrames },
        { "streaminfo-claims-too-much.flac", flacWithStreamInfo ([] (juce::uint8* info)
                                                                 { info[13] |= 0x0f; std::memset (info + 14, 0xff, 4); }),
          true, "holds 4800", numFrames },
        { "truncated-in-the-audio.wav", cut (wavBytes, wavDataStart (wavBytes) + 4 * framesInTruncatedWav + 2), true, "holds 1000", framesInTruncatedWav },
        { "truncated-in-the-audio.flac", cut (flac(), flac().getSize() - 100), true, "the header claims 4800", 0 },
        { "zero-length-data.wav", cut (wavClaiming (0), wavDataStart (wavBytes)), false, "holds no audio", 0 },
        { "data-chunk-missing.wav", cut (wavBytes, wavDataStart (wavBytes) - 8), false, "holds no audio", 0 },
        { "truncated-in-the-header.wav", cut (wavBytes, 20), false, "not a WAV, AIFF or FLAC file", 0 },
        { "streaminfo-without-rate.flac", flacWithStreamInfo ([] (juce::uint8* info)
                                                              { info[10] = info[11] = 0; info[12] &= 0x0f; }),
          false, "not a WAV, AIFF or FLAC file", 0 },
        { "broadcast-chunk-claims-4-GB.wav", wavWithHugeBroadcastChunk(), false, "not a WAV, AIFF or FLAC file", 0 },
    };

    for (const auto& c : cases)
    {
        const auto in = file (c.name);
        in.replaceWithData (c.bytes.getData(), c.bytes.getSize());
        const auto out = file ("out.wav");
        // Removes the result of the case before, so that a file found afterwards was written by
        // this run.
        out.deleteFile();

        const auto result = run ({ in.getFullPathName(), out.getFullPathName() });

        EXPECT_TRUE (result.output.contains (c.message)) << c.name << ": " << result.output;
        EXPECT_TRUE (temporaryFiles().isEmpty()) << c.name;

        if (c.rendered)
        {
            EXPECT_EQ (result.exitCode, 0) << c.name << ": " << result.output;
            EXPECT_TRUE (result.output.startsWith ("vortiq-render: warning: " + in.getFullPathName() + ": the header claims ")) << result.output;
            const auto reader = open (out);
            ASSERT_NE (reader, nullptr) << c.name;
            // Cutting 100 bytes off a FLAC file costs whole compressed blocks, so that case only
            // asks for a length above 0 and below 4800.
            if (c.length > 0)
                EXPECT_EQ (reader->lengthInSamples, c.length) << c.name;
            else
                EXPECT_TRUE (reader->lengthInSamples > 0 && reader->lengthInSamples < numFrames) << c.name << ": " << reader->lengthInSamples;
        }
        else
        {
            EXPECT_EQ (result.exitCode, 1) << c.name;
            EXPECT_TRUE (result.output.startsWith ("vortiq-render: " + in.getFullPathName())) << result.output;
            EXPECT_EQ (result.output.trimEnd().indexOfChar ('\n'), -1) << "one line: " << result.output;
            EXPECT_FALSE (out.exists()) << c.name;
        }
    }
}

// The opposite check: a header that agrees with its audio must not set off the warning, in any of
// the three formats.
TEST_F (RenderTool, UndamagedFilesRenderWithoutWarning)
{
    const struct
    {
        const char* name;
        juce::MemoryBlock bytes;
    } cases[] = { { "in.wav", wav() }, { "in.aiff", []
                                         { juce::AiffAudioFormat f; return encode (f, 24); }() },
                  { "in.flac", flac() } };

    for (const auto& c : cases)
    {
        file (c.name).replaceWithData (c.bytes.getData(), c.bytes.getSize());
        const auto result = run ({ file (c.name).getFullPathName(), file ("out.wav").getFullPathName() });
        ASSERT_EQ (result.exitCode, 0) << result.output;
        EXPECT_FALSE (result.output.contains ("warning")) << result.output;
        EXPECT_EQ (open (file ("out.wav"))->lengthInSamples, numFrames) << c.name;
    }
}
