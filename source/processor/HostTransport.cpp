/*
 * Takes a snapshot of the host's tempo and song position, leaving unset what the host does not
 * report, and moves that position on by the samples played.
 */
#include "HostTransport.h"

#include <cmath>

HostTransport HostTransport::read (juce::AudioPlayHead* playHead)
{
    HostTransport transport;
    if (playHead == nullptr)
        return transport;

    const auto position = playHead->getPosition();
    if (! position.hasValue())
        return transport;

    if (const auto bpm = position->getBpm(); bpm.hasValue())
        transport.bpm = *bpm;

    transport.playing = position->getIsPlaying();

    if (const auto ppq = position->getPpqPosition(); ppq.hasValue() && std::isfinite (*ppq))
        transport.quarterNotes = *ppq;

    return transport;
}

void HostTransport::advance (int samples, double sampleRate, double tempoBpm) noexcept
{
    // At 48000 Hz and 120 bpm, 24000 samples add 1.0; an unknown position stays unknown.
    if (quarterNotes.has_value())
        *quarterNotes += quarterNotesIn (samples, sampleRate, tempoBpm);
}
