#pragma once

#include "HostedVst3.h"

/** The settings both builds process the same input with: the Linux build writes what its VST3
    makes of them (vortiq-linux-reference), the Windows build's suite compares its own output
    with that under Wine. */
namespace reference_cases
{
inline constexpr double sampleRate = 48000.0;
inline constexpr int blockSize = 512;
inline constexpr int numSamples = 48000;

struct Case
{
    const char* name;
    host_support::ParameterValues values;
};

// HQ, Power, Speed, Sync, Vintage, Input Gain, Output Gain, Mix
inline const Case cases[] = {
    { "defaults", host_support::defaultValues },
    { "hq-fast-driven", { 1.0f, 1.0f, 0.9f, 0.0f, 0.0f, 0.8f, 0.4f, 1.0f } },
    { "vintage-synced-half-mix", { 0.0f, 1.0f, 0.62f, 1.0f, 1.0f, 0.5f, 0.5f, 0.5f } },
    { "power-off", { 0.0f, 0.0f, 0.3f, 0.0f, 0.0f, 0.2f, 0.7f, 0.8f } },
};

inline juce::File inputFile (const juce::File& folder)
{
    return folder.getChildFile ("input.wav");
}

inline juce::File outputFile (const juce::File& folder, const Case& c)
{
    return folder.getChildFile (juce::String (c.name) + ".wav");
}

/** A fresh instance of the bundle, prepared as hosts do, given the case's values and run
    over the input block by block; empty if the bundle does not load. */
inline juce::AudioBuffer<float> process (const Case& c, const juce::AudioBuffer<float>& input)
{
    auto plugin = host_support::loadPreparedVst3 (sampleRate, blockSize);
    if (plugin == nullptr)
        return {};

    host_support::setParameters (*plugin, c.values);
    auto output = input;
    host_support::processInBlocks (*plugin, output, blockSize);
    plugin->releaseResources();
    return output;
}

inline bool writeWav (const juce::File& file, const juce::AudioBuffer<float>& buffer)
{
    file.deleteFile();
    juce::WavAudioFormat wav;
    std::unique_ptr<juce::OutputStream> stream = file.createOutputStream();
    if (stream == nullptr)
        return false;

    // 32-bit float: the samples go across exactly.
    std::unique_ptr<juce::AudioFormatWriter> writer (wav.createWriterFor (stream.get(), sampleRate, static_cast<unsigned int> (buffer.getNumChannels()), 32, {}, 0));
    if (writer == nullptr)
        return false;
    stream.release();
    return writer->writeFromAudioSampleBuffer (buffer, 0, buffer.getNumSamples());
}

inline juce::AudioBuffer<float> readWav (const juce::File& file)
{
    juce::WavAudioFormat wav;
    std::unique_ptr<juce::AudioFormatReader> reader (wav.createReaderFor (file.createInputStream().release(), true));
    if (reader == nullptr)
        return {};

    juce::AudioBuffer<float> buffer (static_cast<int> (reader->numChannels), static_cast<int> (reader->lengthInSamples));
    reader->read (&buffer, 0, buffer.getNumSamples(), 0, true, true);
    return buffer;
}
} // namespace reference_cases
