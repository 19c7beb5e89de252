#include "dsp/InputSaturation.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <random>
#include <vector>

namespace
{
using ErfRun = void (*) (const double*, double*, int);

std::vector<std::pair<const char*, ErfRun>> instructionSets()
{
    std::vector<std::pair<const char*, ErfRun>> sets{ { "SSE2", InputSaturation::erfOfSse2 } };
    if (__builtin_cpu_supports ("avx"))
        sets.emplace_back ("AVX", InputSaturation::erfOfAvx);
    return sets;
}

bool sameBits (double a, double b)
{
    return std::memcmp (&a, &b, sizeof (a)) == 0;
}
} // namespace

// The channel's output must not move by a single ulp, so the saturation must give the
// library's own erf, bit for bit, on whichever route a value takes.
TEST (InputSaturation, GivesTheLibrarysErfBitForBit)
{
    const struct
    {
        double low, high;
    } ranges[] = { { 1e-12, 0x1p-28 }, { 0x1p-28, 0.01 }, { 0.01, 0.84375 }, { 0.84, 0.85 }, { 0.85, 6.0 }, { 6.0, 1e6 } };

    std::mt19937_64 random (7);
    std::vector<double> x;
    for (const auto& r : ranges)
    {
        std::uniform_real_distribution<double> within (r.low, r.high);
        for (int i = 0; i < 200000; ++i)
        {
            const double v = within (random);
            // Runs of one sign and mixed signs, so that all and some lanes leave the rational form.
            x.push_back (i % 3 == 0 ? -v : v);
        }
    }
    for (const double edge : { 0.0, -0.0, 0x1p-28, -0x1p-28, 0.84375, -0.84375, std::nextafter (0.84375, 0.0), std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity(), std::numeric_limits<double>::denorm_min() })
        x.push_back (edge);

    for (const auto& [name, erfRun] : instructionSets())
    {
        std::vector<double> result (x.size());
        erfRun (x.data(), result.data(), static_cast<int> (x.size()));

        int mismatches = 0;
        for (size_t i = 0; i < x.size(); ++i)
            if (! sameBits (result[i], std::erf (x[i])) && mismatches++ < 5)
                ADD_FAILURE() << name << ": erf (" << x[i] << ") gave " << result[i] << ", the library " << std::erf (x[i]);
        EXPECT_EQ (mismatches, 0) << name;

        const double nan = std::numeric_limits<double>::quiet_NaN();
        double nanResult = 0.0;
        erfRun (&nan, &nanResult, 1);
        EXPECT_TRUE (std::isnan (nanResult)) << name;
    }
}

TEST (InputSaturation, SaturatesEveryLengthOfRunAsTheFormulaDoes)
{
    std::mt19937 random (3);
    std::uniform_real_distribution<float> hot (-40.0f, 40.0f);

    // Lengths around the lane widths, so that the tails are covered too.
    for (int length = 0; length < 12; ++length)
    {
        std::vector<float> in (static_cast<size_t> (length)), out (static_cast<size_t> (length));
        for (auto& v : in)
            v = hot (random) * (length % 2 == 0 ? 1.0f : 0.1f);

        InputSaturation::saturate (in.data(), out.data(), length, 7.65, 1.0);
        for (size_t i = 0; i < in.size(); ++i)
            EXPECT_EQ (out[i], static_cast<float> (7.65 * std::erf (static_cast<double> (in[i]) * 1.0 / 7.65))) << in[i];
    }
}
