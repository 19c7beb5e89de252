#pragma once

/** The sweep law k = 81^(1 - c) · 0.0125 − 0.0125 for a run of sweep positions c, without a
    library call per sample. The power is worked out the C library's own way (its tables,
    polynomials and order of operations), so each k is bit for bit what std::pow gives. That
    is checked against std::pow itself by the first prepare; until then, or should the library
    on this machine work differently, every value goes to std::pow. The Windows build takes
    our route without the check, so that it computes what the Linux build does. */
namespace SweepLaw
{
/** Checks our route against the library, once per process (a few milliseconds); call it off
    the audio thread before processing. */
void prepare() noexcept;

/** Replaces each sweep position c by its sweep law k, in place. */
void fill (float* cThenK, int numValues) noexcept;

/** Whether the check found our route equal to the library's power. */
bool matchesLibrary() noexcept;

/** Replaces each y by std::pow (81.0f, y) worked out by our route, whatever the check found,
    with AVX2 where asked and present, else SSE2; for testing the route. */
void powersOf81 (float* yThenPower, int numValues, bool avx2) noexcept;
} // namespace SweepLaw
