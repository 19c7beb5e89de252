// vortiq-render reads whatever audio files it is pointed at: opening one through the renderer's
// own door must never crash or hang, and what the door lets through must hold the audio it
// claims and stay within what the processor takes.

#include "AudioFileInput.h"

#include <cstdlib>

namespace
{
void require (bool condition)
{
    if (! condition)
        std::abort();
}

const juce::File& audioFile()
{
    static const juce::TemporaryFile file (".wav");
    return file.getFile();
}

// Long enough to cross the framework's read buffers and FLAC blocks, short enough to keep the
// fuzzer fast on files whose audio compresses to almost nothing.
constexpr int samplesToRead = 1 << 14;
} // namespace

extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size)
{
    if (! audioFile().replaceWithData (data, size) && size > 0)
        return 0;

    const auto opened = AudioFileInput::open (audioFile());
    require ((opened.input == nullptr) != opened.error.isEmpty());
    if (opened.input == nullptr)
        return 0;

    auto& input = *opened.input;
    require (input.getNumChannels() == 1 || input.getNumChannels() == 2);
    require (input.getSampleRate() >= 8000.0 && input.getSampleRate() <= 768000.0);
    require (input.getLengthInSamples() > 0);

    // The start and the very end, as a render reads them.
    juce::AudioBuffer<float> buffer (input.getNumChannels(), samplesToRead);
    const auto length = input.getLengthInSamples();
    const auto n = static_cast<int> (juce::jmin<juce::int64> (samplesToRead, length));
    input.read (buffer, 0, n);
    input.read (buffer, length - n, n);
    return 0;
}
