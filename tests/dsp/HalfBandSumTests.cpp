#include "dsp/HalfBandSum.h"

#include <gtest/gtest.h>

#include <juce_core/juce_core.h>

#include <vector>

namespace
{
using SumFunction = void (*) (const float*, const float*, int, int, float*, int) noexcept;

/** The sum written out one sample at a time, in the order of the definition. */
float literalSum (const float* h, const float* taps, int numTaps, int span)
{
    float sum = 0.0f;
    for (int j = 0; j < numTaps; ++j)
        sum += (h[j] + h[span - j]) * taps[j];
    return sum;
}

std::vector<float> randomValues (int count, float scale, juce::Random& random)
{
    std::vector<float> values (static_cast<size_t> (count));
    for (auto& v : values)
        v = scale * (random.nextFloat() * 2.0f - 1.0f);
    return values;
}
} // namespace

TEST (HalfBandSum, EveryWidthSumsInTheLiteralOrder)
{
    const struct
    {
        const char* name;
        SumFunction sum;
        bool available;
    } widths[] = { { "SSE2", HalfBandSum::runSse2, true }, { "AVX", HalfBandSum::runAvx, __builtin_cpu_supports ("avx") != 0 } };

    // Both filters' sizes; lengths on either side of one run of lanes, of four runs, and long
    // ones that end in a partial run.
    const struct
    {
        int numTaps, span;
    } filters[] = { { 30, 59 }, { 20, 39 }, { 1, 1 } };
    const int lengths[] = { 1, 3, 4, 5, 8, 9, 16, 31, 32, 33, 37, 64, 100, 512 };

    juce::Random random (11);
    for (const auto& width : widths)
    {
        if (! width.available)
            continue;

        for (const auto& filter : filters)
        {
            const auto taps = randomValues (filter.numTaps, 0.5f, random);
            for (const int n : lengths)
            {
                const auto h = randomValues (filter.span + n + HalfBandSum::padding, 16.0f, random);
                std::vector<float> out (static_cast<size_t> (n + HalfBandSum::padding));
                width.sum (h.data(), taps.data(), filter.numTaps, filter.span, out.data(), n);

                for (int i = 0; i < n; ++i)
                    ASSERT_EQ (out[static_cast<size_t> (i)], literalSum (h.data() + i, taps.data(), filter.numTaps, filter.span))
                        << width.name << ", " << filter.numTaps << " taps, " << n << " samples, output " << i;
            }
        }
    }
}
