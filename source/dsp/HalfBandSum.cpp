/*
 * Computes the paired sums of a symmetric filter for many consecutive outputs at once, choosing
 * the vector width at run time. run picks a width, runAny cuts the block into groups of outputs,
 * and sumRuns works out one group. The buffer out must not overlap the part of h still to be read.
 */
#include "HalfBandSum.h"

#include <cstddef>
#include <cstring>

namespace
{
template <std::size_t lanes>
struct Vector
{
    typedef float type __attribute__ ((vector_size (lanes * sizeof (float))));
};

// Several runs of lanes at once, so the additions of one run wait less on each other.
template <std::size_t lanes, std::size_t runs>
inline __attribute__ ((always_inline)) void sumRuns (const float* h, const float* taps, int numTaps, int span, float* out) noexcept
{
    using V = typename Vector<lanes>::type;

    V sum[runs];
    for (auto& s : sum)
        s = V{};

    for (int j = 0; j < numTaps; ++j)
    {
        for (std::size_t r = 0; r < runs; ++r)
        {
            V a, b;
            // memcpy loads from addresses that need not be aligned. Lane l of run r holds output r
            // * lanes + l, so a moves forward through h and b moves back as j grows, as for a
            // single output.
            std::memcpy (&a, h + r * lanes + j, sizeof a);
            std::memcpy (&b, h + r * lanes + span - j, sizeof b);
            sum[r] = sum[r] + (a + b) * taps[j];
        }
    }

    for (std::size_t r = 0; r < runs; ++r)
        std::memcpy (out + r * lanes, &sum[r], sizeof sum[r]);
}

template <std::size_t lanes>
inline __attribute__ ((always_inline)) void runAny (const float* h, const float* taps, int numTaps, int span, float* out, int numSamples) noexcept
{
    constexpr int step = static_cast<int> (lanes) * 4;
    int i = 0;
    for (; i + step <= numSamples; i += step)
        sumRuns<lanes, 4> (h + i, taps, numTaps, span, out + i);
    // The last vector may run past the end: with 8 lanes, 37 samples take one group of 32 and one
    // vector for outputs 32 to 39, three beyond the block.
    for (; i < numSamples; i += static_cast<int> (lanes))
        sumRuns<lanes, 1> (h + i, taps, numTaps, span, out + i);
}

// The widest vector has 8 lanes and can overrun by 7 values, which the callers' padding has to
// cover.
static_assert (HalfBandSum::padding >= 8);

// Read once at start-up. A call made before that finds false and takes the four-lane path, with
// the same sums.
const bool haveAvx = __builtin_cpu_supports ("avx");
} // namespace

namespace HalfBandSum
{
// Eight lanes in AVX registers, four in SSE ones: the same additions and products either way.
__attribute__ ((target ("avx"), flatten)) void runAvx (const float* h, const float* taps, int numTaps, int span, float* out, int numSamples) noexcept
{
    runAny<8> (h, taps, numTaps, span, out, numSamples);
}

__attribute__ ((flatten)) void runSse2 (const float* h, const float* taps, int numTaps, int span, float* out, int numSamples) noexcept
{
    runAny<4> (h, taps, numTaps, span, out, numSamples);
}

void run (const float* h, const float* taps, int numTaps, int span, float* out, int numSamples) noexcept
{
    if (haveAvx)
        runAvx (h, taps, numTaps, span, out, numSamples);
    else
        runSse2 (h, taps, numTaps, span, out, numSamples);
}
} // namespace HalfBandSum
