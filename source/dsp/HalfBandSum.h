#pragma once

/** The even-phase sum of a symmetric half-band FIR, taken in the order JUCE's 2x equiripple
    stage takes it, so the results are its own to the bit: for each i in [0, numSamples),
        out[i] = 0 + (h[i] + h[i + span]) * taps[0] + (h[i + 1] + h[i + span - 1]) * taps[1] + ...
    added from the left, one float at a time. Consecutive outputs run side by side in the lanes of
    a vector register, so each lane keeps that order. */
namespace HalfBandSum
{
/** Work is done in whole vectors: h is read up to index span + numSamples + padding - 2 and out
    written up to index numSamples + padding - 2; what lies past numSamples is left undefined. */
constexpr int padding = 8;

/** Takes the widest registers the processor has. */
void run (const float* h, const float* taps, int numTaps, int span, float* out, int numSamples) noexcept;

/** The two widths run picks from, so a test can hold both to the same sums on any machine;
    runAvx only where the processor has AVX. */
void runSse2 (const float* h, const float* taps, int numTaps, int span, float* out, int numSamples) noexcept;
void runAvx (const float* h, const float* taps, int numTaps, int span, float* out, int numSamples) noexcept;
} // namespace HalfBandSum
