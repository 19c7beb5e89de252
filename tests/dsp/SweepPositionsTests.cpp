#include "dsp/LfoWavetable.h"
#include "dsp/StageFilterDesign.h"
#include "dsp/SweepPositions.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace
{
struct Sweep
{
    float phase, increment, value = 0.0f;
    ValueSmoother sweep, depth;
};

// The oscillator and smoothers one sample at a time, as written out plainly.
float literalPosition (Sweep& s)
{
    constexpr int L = LfoWavetable::length;
    const int n = static_cast<int> (s.phase);
    const auto wrap = [] (int i)
    {
        while (i >= L)
            i -= L;
        while (i < 0)
            i += L;
        return static_cast<size_t> (i);
    };
    const float t = s.phase - static_cast<float> (n);
    s.value = static_cast<float> (t * LfoWavetable::values[wrap (n + 1)] + (1.0 - t) * LfoWavetable::values[wrap (n)]);
    s.phase = s.phase + s.increment;
    if (! (s.phase < static_cast<float> (L)))
        s.phase -= static_cast<float> (L);

    s.sweep.target = (s.value + 1.0f) * 0.5f;
    const float a = s.sweep.step();
    const float b = s.depth.step();
    return a * b;
}

bool sameBits (float a, float b)
{
    return std::memcmp (&a, &b, sizeof (a)) == 0;
}
} // namespace

// Block by block, four at a time, on either instruction set, the positions and every piece of
// state must be the plain per-sample ones: from any phase (the table's end, below zero, past the
// end), at any rate, with the depth settled or still moving.
TEST (SweepPositions, MatchTheSampleBySampleOscillatorBitForBit)
{
    const struct
    {
        float phase, increment, depthCurrent, depthTarget;
    } cases[] = { { 0.0f, 0.0023604f, 0.0f, 0.72f }, { 1132.6f, 0.2384f, 0.72f, 0.72f }, { 1100.0f, 100.0f, 0.3f, 0.75f }, { -3.5f, 0.5f, 0.5f, 0.5f }, { 1200.25f, 0.0f, 0.72f, 0.1f }, { 566.5f, 1.0f / 3.0f, 0.72f, 0.72f } };
    const float pole = StageFilterDesign::smoothingPole (48000.0);

    for (const auto& c : cases)
        for (const bool avx2 : { false, true })
            for (const int blockLength : { 1, 3, 64, 100, 200 })
            {
                SCOPED_TRACE (testing::Message() << "phase " << c.phase << ", increment " << c.increment << ", block " << blockLength << (avx2 ? ", AVX2" : ", SSE2"));
                Sweep expected{ c.phase, c.increment, 0.0f, {}, {} };
                for (auto* smoother : { &expected.sweep, &expected.depth })
                    smoother->setPole (pole);
                expected.sweep.current = 0.25f;
                expected.depth.current = c.depthCurrent;
                expected.depth.target = c.depthTarget;
                Sweep actual = expected;

                std::vector<float> positions (static_cast<size_t> (blockLength));
                for (int block = 0; block < 5; ++block)
                {
                    SweepPositions{ actual.phase, actual.increment, actual.value, actual.sweep, actual.depth, avx2 }.run (positions.data(), blockLength);
                    for (int i = 0; i < blockLength; ++i)
                        ASSERT_TRUE (sameBits (positions[static_cast<size_t> (i)], literalPosition (expected))) << "block " << block << ", sample " << i;
                    ASSERT_TRUE (sameBits (actual.phase, expected.phase));
                    ASSERT_TRUE (sameBits (actual.value, expected.value));
                    ASSERT_TRUE (sameBits (actual.sweep.current, expected.sweep.current));
                    ASSERT_TRUE (sameBits (actual.sweep.target, expected.sweep.target));
                    ASSERT_TRUE (sameBits (actual.depth.current, expected.depth.current));
                }
            }
}
