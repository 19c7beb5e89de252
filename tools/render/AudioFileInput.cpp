#include "AudioFileInput.h"

#include "FlacStreamInfo.h"
#include "MetadataChunks.h"

#include <functional>
#include <optional>

namespace
{
/** Remembers where its reader last moved to: for the first frame, that is where the sample
    data starts, exactly as the reader itself found it among the file's chunks. */
class SeekRecordingStream : public juce::InputStream
{
public:
    explicit SeekRecordingStream (std::unique_ptr<juce::InputStream> s) :
        source (std::move (s))
    {
    }

    juce::int64 getTotalLength() override
    {
        return source->getTotalLength();
    }

    bool isExhausted() override
    {
        return source->isExhausted();
    }

    int read (void* destBuffer, int maxBytesToRead) override
    {
        return source->read (destBuffer, maxBytesToRead);
    }

    juce::int64 getPosition() override
    {
        return source->getPosition();
    }

    bool setPosition (juce::int64 newPosition) override
    {
        const bool moved = newPosition >= 0 && source->setPosition (newPosition);
        lastSeek = moved ? std::optional<juce::int64> (newPosition) : std::nullopt;
        return moved;
    }

    std::optional<juce::int64> lastSeek;

private:
    std::unique_ptr<juce::InputStream> source;
};

/** The reader, if the format recognises the stream; the reader owns the stream from then on. */
std::unique_ptr<juce::AudioFormatReader> readerFor (juce::AudioFormat& format, std::unique_ptr<juce::InputStream> stream)
{
    std::unique_ptr<juce::AudioFormatReader> reader (format.createReaderFor (stream.get(), false));
    if (reader != nullptr)
        stream.release();
    return reader;
}

/** Frames of sample data the file holds after the point the reader reads its first frame from. */
juce::int64 framesPresent (juce::AudioFormatReader& reader, SeekRecordingStream& stream)
{
    stream.lastSeek.reset();
    juce::AudioBuffer<float> firstFrame (static_cast<int> (reader.numChannels), 1);
    reader.read (&firstFrame, 0, 1, 0, true, true);

    const auto bytesPerFrame = static_cast<juce::int64> (reader.numChannels * reader.bitsPerSample / 8);
    if (! stream.lastSeek.has_value() || bytesPerFrame <= 0)
        return 0;
    return juce::jmax<juce::int64> (0, (stream.getTotalLength() - *stream.lastSeek) / bytesPerFrame);
}

struct FoundReader
{
    std::unique_ptr<juce::AudioFormatReader> reader;
    SeekRecordingStream* pcmStream = nullptr; // for WAV and AIFF
    juce::uint64 flacClaim = 0;
};

// Tries WAV, AIFF and FLAC, each on a fresh stream. A FLAC stream is read with its length hidden,
// so that the reader counts what its decoder really produces.
FoundReader findReader (const std::function<std::unique_ptr<juce::InputStream>()>& stream)
{
    juce::WavAudioFormat wav;
    juce::AiffAudioFormat aiff;

    for (juce::AudioFormat* format : { static_cast<juce::AudioFormat*> (&wav), static_cast<juce::AudioFormat*> (&aiff) })
    {
        auto recording = std::make_unique<SeekRecordingStream> (stream());
        auto* raw = recording.get();
        if (auto reader = readerFor (*format, std::move (recording)))
        {
            // A WAV file may wrap another codec, which the WAV format hands on to that codec's reader.
            if (reader->getFormatName() != format->getFormatName())
                return {};
            return { std::move (reader), raw, 0 };
        }
    }

    auto source = stream();
    if (auto totalSamples = FlacStreamInfo::findTotalSamples (*source); totalSamples.has_value() && source->setPosition (0))
    {
        juce::FlacAudioFormat flac;
        std::vector<PatchedInputStream::Patch> patches{ std::move (totalSamples->hide) };
        return { readerFor (flac, std::make_unique<PatchedInputStream> (std::move (source), std::move (patches))), nullptr, totalSamples->claimed };
    }
    return {};
}

juce::String claimsMore (const juce::File& file, juce::uint64 claimed, juce::int64 held)
{
    return file.getFullPathName() + ": the header claims " + juce::String (claimed) + " samples but the file holds " + juce::String (held) + "; rendering those";
}
} // namespace

AudioFileInput::AudioFileInput (std::unique_ptr<juce::AudioFormatReader> r, juce::int64 l) :
    reader (std::move (r)), length (l)
{
}

AudioFileInput::Opened AudioFileInput::open (const juce::File& file)
{
    const auto name = file.getFullPathName();
    if (file.isDirectory())
        return { nullptr, name + " is a folder, not a file", {} };
    if (! file.existsAsFile())
        return { nullptr, "cannot open " + name + ": no such file", {} };

    auto probe = file.createInputStream();
    if (probe == nullptr)
        return { nullptr, "cannot read " + name, {} };

    // Each format gets a fresh stream, without the metadata; one that can no longer be opened
    // reads as empty.
    auto stream = [&file, hidden = MetadataChunks::hide (*probe)]() -> std::unique_ptr<juce::InputStream>
    {
        std::unique_ptr<juce::InputStream> source = file.createInputStream();
        if (source == nullptr)
            source = std::make_unique<juce::MemoryInputStream> (nullptr, 0, false);
        return std::make_unique<PatchedInputStream> (std::move (source), hidden);
    };

    auto [reader, pcmStream, claimed] = findReader (stream);
    juce::int64 length = 0;

    if (reader == nullptr)
        return { nullptr, name + " is not a WAV, AIFF or FLAC file this tool can read", {} };
    if (reader->numChannels < 1 || reader->numChannels > 2)
        return { nullptr, name + " has " + juce::String (reader->numChannels) + " channels; only mono and stereo are supported", {} };
    // Written so that a rate that is not a number fails too.
    if (! (reader->sampleRate >= 8000.0 && reader->sampleRate <= 768000.0))
        return { nullptr, name + " has an unsupported sample rate", {} };

    juce::String warning;

    if (pcmStream != nullptr)
    {
        if (reader->bitsPerSample != 8 && reader->bitsPerSample != 16 && reader->bitsPerSample != 24 && reader->bitsPerSample != 32)
            return { nullptr, name + " has " + juce::String (reader->bitsPerSample) + "-bit samples; only 8, 16, 24 and 32 bits are supported", {} };

        claimed = static_cast<juce::uint64> (juce::jmax<juce::int64> (0, reader->lengthInSamples));
        length = claimed > 0 ? framesPresent (*reader, *pcmStream) : 0;
    }
    else
    {
        length = reader->lengthInSamples;
    }

    if (claimed > 0 && claimed < static_cast<juce::uint64> (length))
        length = static_cast<juce::int64> (claimed);
    else if (claimed > static_cast<juce::uint64> (length) && length > 0)
        warning = claimsMore (file, claimed, length);

    if (length <= 0)
        return { nullptr, name + " holds no audio", {} };

    return { std::unique_ptr<AudioFileInput> (new AudioFileInput (std::move (reader), length)), {}, warning };
}

void AudioFileInput::read (juce::AudioBuffer<float>& buffer, juce::int64 start, int numSamples)
{
    reader->read (&buffer, 0, numSamples, start, true, true);
}
