#pragma once

/** Sweep rate of the modulation, per block. */
namespace Modulation
{
/** Free-running rate in Hz for normalised speed v: 0.1 Hz to 10.1 Hz on an exponential curve. */
float freeRate (float v) noexcept;

/** Index into the tempo divisions for normalised speed v. */
int divisionIndexFor (float v) noexcept;

/** One sweep cycle per division length at the given tempo and metre. */
float syncedRate (int divisionIndex, const float* divisionBeats, int tempoBpm, int numerator, int denominator) noexcept;

/** Wavetable positions per sample for a rate at the given processing rate. */
float incrementFor (float rateHz, double lfoSampleRate) noexcept;
} // namespace Modulation
