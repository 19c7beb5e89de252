#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

#include <optional>

/** The play head of a caller that is its own host (the LV2 shell, the renderer): it reports the
    tempo and song position it was told, and moves the position on as samples are played. */
class SongPlayHead : public juce::AudioPlayHead
{
public:
    juce::Optional<PositionInfo> getPosition() const override;

    /** Called after each block: while playing, the position moves on at the tempo (back, for
        a negative count). */
    void advance (double samples, double sampleRate) noexcept;

    std::optional<double> bpm;          // quarter notes per minute
    std::optional<double> quarterNotes; // song position of the next sample
    double speed = 0.0;                 // 1 while the transport plays, 0 while it stands
};
