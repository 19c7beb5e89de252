#pragma once

/** The input stage's saturation, s = scale · erf (x · drive / scale), for a run of samples.
    Every value is the one the C library's double erf gives, rounded to float: the common
    small-signal range is worked out two or four values at a time with the library's own
    rational form and order of operations, and everything else goes to the library. */
namespace InputSaturation
{
void saturate (const float* input, float* output, int numSamples, double scale, double drive) noexcept;

/** erf (x) itself, by the same route; for checking it against the library. */
void erfOf (const double* x, double* result, int numValues) noexcept;

// The two instruction sets' versions behind the two calls above: two lanes with SSE2, four with
// AVX, which may only be called where the processor has it.
void erfOfSse2 (const double* x, double* result, int numValues) noexcept;
void saturateAvx (const float* input, float* output, int numSamples, double scale, double drive) noexcept;
void erfOfAvx (const double* x, double* result, int numValues) noexcept;
} // namespace InputSaturation
