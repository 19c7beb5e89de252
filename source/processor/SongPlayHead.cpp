#include "SongPlayHead.h"

juce::Optional<juce::AudioPlayHead::PositionInfo> SongPlayHead::getPosition() const
{
    PositionInfo info;
    info.setIsPlaying (speed > 0.0);

    if (bpm.has_value())
        info.setBpm (*bpm);
    if (quarterNotes.has_value())
        info.setPpqPosition (*quarterNotes);

    return info;
}

void SongPlayHead::advance (int samples, double sampleRate) noexcept
{
    if (quarterNotes.has_value() && bpm.has_value() && speed != 0.0)
        *quarterNotes += static_cast<double> (samples) / sampleRate * *bpm / 60.0 * speed;
}
