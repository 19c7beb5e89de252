#pragma once

#include <juce_audio_formats/juce_audio_formats.h>

#include <memory>

/** The renderer's one door for audio files, which come from anywhere: WAV, AIFF and FLAC,
    mono or stereo, with no length taken from a header beyond the audio the file really holds. */
class AudioFileInput
{
public:
    struct Opened
    {
        std::unique_ptr<AudioFileInput> input; // none when the file cannot be rendered
        juce::String error;                    // why not, in one line
        juce::String warning;                  // a header that claimed more than the file holds
    };

    static Opened open (const juce::File& file);

    double getSampleRate() const noexcept
    {
        return reader->sampleRate;
    }

    int getNumChannels() const noexcept
    {
        return static_cast<int> (reader->numChannels);
    }

    juce::int64 getLengthInSamples() const noexcept
    {
        return length;
    }

    /** Fills the buffer's first numSamples with the audio from start on. */
    void read (juce::AudioBuffer<float>& buffer, juce::int64 start, int numSamples);

private:
    AudioFileInput (std::unique_ptr<juce::AudioFormatReader> reader, juce::int64 length);

    std::unique_ptr<juce::AudioFormatReader> reader;
    juce::int64 length;
};
