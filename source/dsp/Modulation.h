#pragma once

/** Sweep rate of the modulation, per block. */
namespace Modulation
{
/** Free-running rate in Hz for normalised speed v: 0.1 Hz to 10.1 Hz on an exponential curve. */
float freeRate (float v) noexcept;

/** Index into the tempo divisions for normalised speed v. */
int divisionIndexFor (float v) noexcept;

/** One sweep cycle per division length, in quarter notes, at a tempo in quarter notes per
    minute. The metre plays no part: a note length is the same in any time signature. */
float syncedRate (int divisionIndex, const float* divisionBeats, float tempoBpm) noexcept;

/** Wavetable positions per sample for a rate at the given processing rate. */
float incrementFor (float rateHz, double lfoSampleRate) noexcept;

/** The host's tempo when it is one a song can have, otherwise the fallback. */
double saneTempo (double bpm, double fallback) noexcept;

/** The wavetable position a sweep of this length stands at, at a song position in quarter
    notes, had it started at position 0 from the wavetable's start. */
float lockedPhase (double quarterNotes, float divisionBeats) noexcept;
} // namespace Modulation
