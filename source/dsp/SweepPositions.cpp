#include "SweepPositions.h"

#include "LfoWavetable.h"

#include <immintrin.h>

#include <algorithm>
#include <array>
#include <cstring>

namespace
{
constexpr int chunk = 64;

// The table with its first entry repeated at the end, so that an entry's right-hand neighbour
// needs no wrap. The table itself is constant-initialised, so it is complete before this runs.
const auto paddedTable = []
{
    std::array<double, LfoWavetable::length + 1> padded{};
    std::copy (LfoWavetable::values.begin(), LfoWavetable::values.end(), padded.begin());
    padded.back() = LfoWavetable::values.front();
    return padded;
}();

int wrapIndex (int i) noexcept
{
    while (i >= LfoWavetable::length)
        i -= LfoWavetable::length;
    while (i < 0)
        i += LfoWavetable::length;
    return i;
}

// The oscillator's value at a phase, interpolated between two table entries in double.
float lfoValueAt (float phase) noexcept
{
    const int n = static_cast<int> (phase);
    const auto i = static_cast<std::size_t> (n >= 0 && n < LfoWavetable::length ? n : wrapIndex (n));
    const auto t = static_cast<double> (phase - static_cast<float> (n));
    return static_cast<float> (t * paddedTable[i + 1] + (1.0 - t) * paddedTable[i]);
}

float smootherInput (float phase, float oneMinusPole) noexcept
{
    return oneMinusPole * ((lfoValueAt (phase) + 1.0f) * 0.5f);
}

using Floats = float __attribute__ ((vector_size (16)));
using Ints = int __attribute__ ((vector_size (16)));
using Doubles = double __attribute__ ((vector_size (32)));

// Phases in [0, length) have their entry inside the table; any other goes the scalar way,
// which wraps.
[[gnu::always_inline]] inline bool allInside (Floats phase) noexcept
{
    const auto p = __builtin_bit_cast(__m128, phase);
    const auto inside = _mm_and_ps (_mm_cmpge_ps (p, _mm_setzero_ps()), _mm_cmplt_ps (p, _mm_set1_ps (static_cast<float> (LfoWavetable::length))));
    return _mm_movemask_ps (inside) == 0xf;
}

/** The sweep smoother's input term, (1 - pole) · target, which does not recur: lfoValueAt and
    smootherInput operation for operation, four phases at a time; fetchPair reads each phase's
    two table entries. */
template <typename FetchPair>
[[gnu::always_inline]] inline void smootherInputs (const float* phases, float oneMinusPole, float* input, int numSamples, FetchPair fetchPair) noexcept
{
    constexpr int width = 4;
    int i = 0;
    for (; i + width <= numSamples; i += width)
    {
        Floats phase;
        std::memcpy (&phase, phases + i, sizeof (phase));
        if (! allInside (phase))
        {
            for (int j = i; j < i + width; ++j)
                input[j] = smootherInput (phases[j], oneMinusPole);
            continue;
        }

        const Ints n = __builtin_convertvector(phase, Ints);
        Doubles lower, upper;
        fetchPair (n, lower, upper);
        const Doubles t = __builtin_convertvector(phase - __builtin_convertvector(n, Floats), Doubles);
        const Floats value = __builtin_convertvector(t * upper + (1.0 - t) * lower, Floats);
        const Floats result = oneMinusPole * ((value + 1.0f) * 0.5f);
        std::memcpy (input + i, &result, sizeof (result));
    }

    for (; i < numSamples; ++i)
        input[i] = smootherInput (phases[i], oneMinusPole);
}

void smootherInputsSse2 (const float* phases, float oneMinusPole, float* input, int numSamples) noexcept
{
    smootherInputs (phases, oneMinusPole, input, numSamples, [] (const Ints& n, Doubles& lower, Doubles& upper)
                    {
                        const auto at = [] (int k)
                        { return static_cast<std::size_t> (k); };
                        lower = Doubles{ paddedTable[at (n[0])], paddedTable[at (n[1])], paddedTable[at (n[2])], paddedTable[at (n[3])] };
                        upper = Doubles{ paddedTable[at (n[0]) + 1], paddedTable[at (n[1]) + 1], paddedTable[at (n[2]) + 1], paddedTable[at (n[3]) + 1] }; });
}

// The same operations in AVX2's wider registers, with its gathers, where the processor has them.
__attribute__ ((target ("avx2"))) void smootherInputsAvx2 (const float* phases, float oneMinusPole, float* input, int numSamples) noexcept
{
    smootherInputs (
        phases, oneMinusPole, input, numSamples, [](const Ints& n, Doubles& lower, Doubles& upper) __attribute__ ((target ("avx2"))) {
                        const auto index = __builtin_bit_cast (__m128i, n);
                        lower = __builtin_bit_cast (Doubles, _mm256_i32gather_pd (paddedTable.data(), index, 8));
                        upper = __builtin_bit_cast (Doubles, _mm256_i32gather_pd (paddedTable.data() + 1, index, 8)); });
}

const bool haveAvx2 = __builtin_cpu_supports ("avx2");
} // namespace

void SweepPositions::run (float* c, int numSamples) noexcept
{
    for (int start = 0; start < numSamples; start += chunk)
    {
        const int n = std::min (chunk, numSamples - start);

        // Only the phase and the smoothers recur from sample to sample.
        float phases[chunk];
        float phase = lfoPhase;
#pragma GCC unroll 4
        for (int i = 0; i < n; ++i)
        {
            phases[i] = phase;
            phase += lfoIncrement;
            if (! (phase < static_cast<float> (LfoWavetable::length)))
                phase -= static_cast<float> (LfoWavetable::length);
        }
        lfoPhase = phase;

        float input[chunk];
        if (useAvx2 && haveAvx2)
            smootherInputsAvx2 (phases, sweepSmoother.oneMinusPole, input, n);
        else
            smootherInputsSse2 (phases, sweepSmoother.oneMinusPole, input, n);

        // pole · current + (1 - pole) · target for both smoothers; the depth's target holds for
        // the block, and a smoother at rest returns its value unchanged, step or not.
        float sweep = sweepSmoother.current;
        float depth = depthSmoother.current;
        const float sweepPole = sweepSmoother.pole;
        float* out = c + start;
        if (depthSmoother.isAtRest())
#pragma GCC unroll 4
            for (int i = 0; i < n; ++i)
            {
                sweep = sweepPole * sweep + input[i];
                out[i] = sweep * depth;
            }
        else
        {
            const float depthPole = depthSmoother.pole;
            const float depthInput = depthSmoother.oneMinusPole * depthSmoother.target;
            for (int i = 0; i < n; ++i)
            {
                sweep = sweepPole * sweep + input[i];
                depth = depthPole * depth + depthInput;
                out[i] = sweep * depth;
            }
        }
        sweepSmoother.current = sweep;
        depthSmoother.current = depth;

        lfoValue = lfoValueAt (phases[n - 1]);
        sweepSmoother.target = (lfoValue + 1.0f) * 0.5f;
    }
}
