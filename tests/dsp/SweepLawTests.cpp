#include "dsp/SweepLaw.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <vector>

namespace
{
bool sameBits (float a, float b)
{
    return std::memcmp (&a, &b, sizeof (a)) == 0;
}

float fromBits (std::uint32_t b)
{
    float f;
    std::memcpy (&f, &b, sizeof (f));
    return f;
}
} // namespace

// The C library chooses its power's form by processor; ctest also runs this suite with the
// library held to its form without fused multiply-adds.
TEST (SweepLaw, OurRouteIsTheLibrarysPowerHere)
{
    SweepLaw::prepare();
    EXPECT_TRUE (SweepLaw::matchesLibrary());
}

// Every fifth float from 0 to 1, the whole range a sweep exponent can take, in runs that are
// not all multiples of four, on both instruction sets.
TEST (SweepLaw, PowerEqualsTheLibrarysOverTheWholeExponentRange)
{
    for (const bool avx2 : { false, true })
    {
        SCOPED_TRACE (avx2 ? "AVX2 where present" : "SSE2");
        constexpr std::uint32_t one = 0x3f800000u, stride = 5;
        std::vector<float> y, power;
        std::uint64_t mismatches = 0;
        for (std::uint32_t start = 0; start <= one; start += stride * 4099)
        {
            y.clear();
            for (std::uint32_t b = start; b <= one && b < start + stride * 4099; b += stride)
                y.push_back (fromBits (b));
            if (start == 0)
                y.push_back (1.0f);

            power = y;
            SweepLaw::powersOf81 (power.data(), static_cast<int> (power.size()), avx2);
            for (size_t i = 0; i < y.size(); ++i)
                if (! sameBits (power[i], std::pow (81.0f, y[i])) && mismatches++ < 5)
                    ADD_FAILURE() << "y = " << std::hexfloat << y[i];
        }
        EXPECT_EQ (mismatches, 0u);
    }
}

// The sweep position c is a product of smoothed values; out of [0, 1] or not finite it must
// still give the library's law, bit for bit.
TEST (SweepLaw, FillGivesTheLiteralLawForAnySweepPosition)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    std::vector<float> c = { 0.0f, -0.0f, 1.0f, 0.5f, 0.25f, 1e-30f, 1.0f - 0x1p-24f, std::numeric_limits<float>::denorm_min(),
                             -0.5f, 1.5f, 2.0f, -1e30f, 1e30f, inf, -inf, nan };
    // 1017 values in all, so the last group of four is a partial one.
    for (int i = 0; i <= 1000; ++i)
        c.push_back (static_cast<float> (i) / 1000.0f);

    SweepLaw::prepare();
    auto k = c;
    SweepLaw::fill (k.data(), static_cast<int> (k.size()));

    for (size_t i = 0; i < c.size(); ++i)
    {
        const float literal = std::pow (81.0f, 1.0f - c[i]) * 0.0125f - 0.0125f;
        EXPECT_TRUE (sameBits (k[i], literal) || (std::isnan (k[i]) && std::isnan (literal))) << "c = " << std::hexfloat << c[i];
    }
}
