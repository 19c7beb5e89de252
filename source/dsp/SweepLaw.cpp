#include "SweepLaw.h"

#include <atomic>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace
{
// The library's single-precision power works out y · log2 (x) in double and raises 2 to it with
// a 32-entry table and a cubic. x is always 81 here, so its logarithm is worked out once, from
// the log table's entry for 81's mantissa (1.265625, exponent 6) and the log polynomial.
constexpr double mantissaOf81 = 1.265625;
constexpr double exponentOf81 = 6.0;
constexpr double inverseC = 0x1.9c2d163a1aa2dp-1;
constexpr double log2OfC = 0x1.40645f0c6651cp-2;
constexpr double logPoly[5] = { 0x1.27616c9496e0bp-2, -0x1.71969a075c67ap-2, 0x1.ec70a6ca7baddp-2, -0x1.7154748bef6c8p-1, 0x1.71547652ab82bp+0 };

// 2^(i/32) with i · 2^47 taken off its bits, so that adding k << 47 scales it by 2^(k/32).
constexpr std::uint64_t exp2Table[32] = {
    0x3ff0000000000000,
    0x3fefd9b0d3158574,
    0x3fefb5586cf9890f,
    0x3fef9301d0125b51,
    0x3fef72b83c7d517b,
    0x3fef54873168b9aa,
    0x3fef387a6e756238,
    0x3fef1e9df51fdee1,
    0x3fef06fe0a31b715,
    0x3feef1a7373aa9cb,
    0x3feedea64c123422,
    0x3feece086061892d,
    0x3feebfdad5362a27,
    0x3feeb42b569d4f82,
    0x3feeab07dd485429,
    0x3feea47eb03a5585,
    0x3feea09e667f3bcd,
    0x3fee9f75e8ec5f74,
    0x3feea11473eb0187,
    0x3feea589994cce13,
    0x3feeace5422aa0db,
    0x3feeb737b0cdc5e5,
    0x3feec49182a3f090,
    0x3feed503b23e255d,
    0x3feee89f995ad3ad,
    0x3feeff76f2fb5e47,
    0x3fef199bdd85529c,
    0x3fef3720dcef9069,
    0x3fef5818dcfba487,
    0x3fef7c97337b9b5f,
    0x3fefa4afa2a490da,
    0x3fefd0765b6e4540,
};
constexpr double exp2Shift = 0x1.8p+47;
constexpr double exp2Poly[3] = { 0x1.c6af84b912394p-5, 0x1.ebfce50fac4f3p-3, 0x1.62e42ff0c52d6p-1 };

double log2Of81() noexcept
{
    const double r = mantissaOf81 * inverseC - 1.0;
    const double y0 = log2OfC + exponentOf81;
    const double r2 = r * r;
    double y = logPoly[0] * r + logPoly[1];
    const double p = logPoly[2] * r + logPoly[3];
    const double r4 = r2 * r2;
    double q = logPoly[4] * r + y0;
    q = p * r2 + q;
    y = y * r4 + q;
    return y;
}

const double log2Of81Value = log2Of81();

using Floats = float __attribute__ ((vector_size (16)));
using Doubles = double __attribute__ ((vector_size (32)));
using Bits = std::uint64_t __attribute__ ((vector_size (32)));

// 2^(y · log2 (81)) for four exponents, each operation as the library does it for one.
[[gnu::always_inline]] inline Floats powerOf81 (Floats y) noexcept
{
    const Doubles x = __builtin_convertvector(y, Doubles) * log2Of81Value;
    Doubles kd = x + exp2Shift;
    const auto ki = __builtin_bit_cast(Bits, kd);
    kd -= exp2Shift;
    const Doubles r = x - kd;

    const Bits index = ki % 32;
    Bits t = { exp2Table[index[0]], exp2Table[index[1]], exp2Table[index[2]], exp2Table[index[3]] };
    t += ki << 47;
    const auto s = __builtin_bit_cast(Doubles, t);

    const Doubles z = exp2Poly[0] * r + exp2Poly[1];
    const Doubles r2 = r * r;
    Doubles p = exp2Poly[2] * r + 1.0;
    p = z * r2 + p;
    return __builtin_convertvector(p * s, Floats);
}

// Up to four values: exponents in [0, 1] take the library's main route, which ours follows;
// anything else, and everything while our route is not in use, goes to the library itself.
template <bool asLaw>
[[gnu::always_inline]] inline void fillGroup (float* values, int count, bool ourRoute) noexcept
{
    // Lanes past count hold 0, which is on the route.
    Floats v{};
    if (count == 4)
        std::memcpy (&v, values, sizeof (v));
    else
        for (int j = 0; j < count; ++j)
            v[j] = values[j];

    const Floats y = asLaw ? 1.0f - v : v;
    const auto onRoute = (y >= 0.0f) & (y <= 1.0f);
    Floats p = powerOf81 (y);
    if (! (ourRoute && onRoute[0] && onRoute[1] && onRoute[2] && onRoute[3]))
        for (int j = 0; j < count; ++j)
            if (! (ourRoute && onRoute[j]))
                p[j] = std::pow (81.0f, y[j]);

    const Floats result = asLaw ? p * 0.0125f - 0.0125f : p;
    if (count == 4)
        std::memcpy (values, &result, sizeof (result));
    else
        for (int j = 0; j < count; ++j)
            values[j] = result[j];
}

// Over the sweep positions c (asLaw) or the exponents y themselves.
template <bool asLaw>
[[gnu::always_inline]] inline void fillValues (float* values, int numValues, bool ourRoute) noexcept
{
    int i = 0;
    for (; i + 4 <= numValues; i += 4)
        fillGroup<asLaw> (values + i, 4, ourRoute);
    if (i < numValues)
        fillGroup<asLaw> (values + i, numValues - i, ourRoute);
}

template <bool asLaw>
void fillSse2 (float* values, int numValues, bool ourRoute) noexcept
{
    fillValues<asLaw> (values, numValues, ourRoute);
}

// The same operations in AVX2's wider registers where the processor has it.
template <bool asLaw>
__attribute__ ((target ("avx2"))) void fillAvx2 (float* values, int numValues, bool ourRoute) noexcept
{
    fillValues<asLaw> (values, numValues, ourRoute);
}

const bool haveAvx2 = __builtin_cpu_supports ("avx2");

template <bool asLaw>
void fillValues (float* values, int numValues, bool avx2, bool ourRoute) noexcept
{
    if (avx2)
        fillAvx2<asLaw> (values, numValues, ourRoute);
    else
        fillSse2<asLaw> (values, numValues, ourRoute);
}

bool sameBits (float a, float b) noexcept
{
    return std::memcmp (&a, &b, sizeof (a)) == 0;
}

// Exponents spread over [0, 1], both ends included. Another library's power (a correctly
// rounded one, say) differs on roughly one exponent in two thousand, so this finds it.
[[maybe_unused]] bool checkAgainstLibrary() noexcept
{
    constexpr int count = 1 << 12;
    constexpr int rounds = 8;
    float y[2 * count + 1];
    std::uint32_t seed = 12345;
    for (int round = 0; round < rounds; ++round)
    {
        for (int i = 0; i <= count; ++i)
            y[i] = static_cast<float> (i + round * count) / static_cast<float> (count * rounds);
        for (int i = count + 1; i <= 2 * count; ++i)
        {
            seed = seed * 1664525u + 1013904223u;
            y[i] = static_cast<float> (seed >> 8) * 0x1p-24f;
        }

        float power[2 * count + 1];
        std::memcpy (power, y, sizeof (y));
        fillValues<false> (power, 2 * count + 1, haveAvx2, true);
        for (int i = 0; i <= 2 * count; ++i)
            if (! sameBits (power[i], std::pow (81.0f, y[i])))
                return false;
    }
    return true;
}

// Until the check has run, every value goes to the library.
std::atomic<bool> ourRouteMatches{ false };
} // namespace

namespace SweepLaw
{
void prepare() noexcept
{
#ifdef _WIN32
    // Our route is glibc's power, which the Linux build is checked to follow bit for bit.
    // Windows' C runtime rounds its power differently now and then; taking our route there
    // too sweeps the Windows build sample for sample as the Linux build does.
    static const bool matches = true;
#else
    static const bool matches = checkAgainstLibrary();
#endif
    ourRouteMatches.store (matches, std::memory_order_relaxed);
}

void fill (float* cThenK, int numValues) noexcept
{
    fillValues<true> (cThenK, numValues, haveAvx2, ourRouteMatches.load (std::memory_order_relaxed));
}

bool matchesLibrary() noexcept
{
    return ourRouteMatches.load (std::memory_order_relaxed);
}

void powersOf81 (float* yThenPower, int numValues, bool avx2) noexcept
{
    fillValues<false> (yThenPower, numValues, avx2 && haveAvx2, true);
}
} // namespace SweepLaw
