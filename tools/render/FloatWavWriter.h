#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

/** Writes the renderer's output: 32-bit float WAV whose format chunk carries the extension
    size and whose "fact" chunk holds the length, as strict readers expect of any format but
    PCM. Past 4 GB the file becomes RF64, in place: the header keeps room for the 64-bit sizes
    from the start. */
class FloatWavWriter
{
public:
    /** Writes the header; check the stream's status for errors. */
    FloatWavWriter (juce::OutputStream& stream, double sampleRate, int numChannels, int maximumBlockSize);

    /** Appends the first numSamples of every channel from the given start; false on a write error. */
    bool write (const juce::AudioBuffer<float>& buffer, int start, int numSamples);

    /** Fills in the sizes and flushes; false on a write error. */
    bool finish();

    static constexpr int headerSize = 94;

private:
    void writeHeader (bool isRF64);

    juce::OutputStream& stream;
    double sampleRate;
    int numChannels;
    juce::HeapBlock<float> interleaved;
    juce::int64 numFrames = 0;
};
