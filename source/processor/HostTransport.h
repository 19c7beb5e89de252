#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

#include <optional>

/** What the sweep takes from the host's transport: its tempo and, while it plays, the song
    position of the block's first sample. Read once per block. */
struct HostTransport
{
    std::optional<double> bpm; // quarter notes per minute, as the host reports it
    bool playing = false;
    std::optional<double> quarterNotes;

    /** Nothing is known without a play head, or when it reports no position. */
    static HostTransport read (juce::AudioPlayHead* playHead);

    /** Moves the position on by samples played at the given tempo. */
    void advance (int samples, double sampleRate, double tempoBpm) noexcept;

    /** How many quarter notes pass in that many samples at that tempo. */
    static double quarterNotesIn (double samples, double sampleRate, double tempoBpm) noexcept
    {
        return samples / sampleRate * tempoBpm / 60.0;
    }
};
