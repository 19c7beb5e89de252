#include "SongPlayHead.h"

#include "HostTransport.h"

#include <cmath>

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

void SongPlayHead::advance (double samples, double sampleRate) noexcept
{
    if (! quarterNotes.has_value() || ! bpm.has_value() || speed == 0.0)
        return;

    *quarterNotes += HostTransport::quarterNotesIn (samples, sampleRate, *bpm) * speed;
    // A host's absurd tempo or speed must not leave a position that is no number.
    if (! std::isfinite (*quarterNotes))
        quarterNotes.reset();
}
