#include "dsp/LfoWavetable.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
const auto& T = LfoWavetable::values;

int level (int i)
{
    return static_cast<int> (std::lround (T[static_cast<size_t> (i)] * 43.0));
}

int firstIndexOf (int wanted)
{
    for (int i = 0; i < LfoWavetable::length; ++i)
        if (level (i) == wanted)
            return i;
    return -1;
}
} // namespace

TEST (LfoWavetable, EveryEntryIsAWholeStepOfOneFortyThirdWithinUnity)
{
    ASSERT_EQ (T.size(), 1133u);
    for (int i = 0; i < LfoWavetable::length; ++i)
    {
        EXPECT_DOUBLE_EQ (T[static_cast<size_t> (i)], level (i) / 43.0) << i;
        EXPECT_LE (std::abs (level (i)), 43) << i;
    }
}

TEST (LfoWavetable, PassesThroughTheAnchorLevels)
{
    const int anchors[][2] = { { 0, 0 }, { 50, 12 }, { 100, 21 }, { 150, 28 }, { 200, 35 }, { 250, 38 }, { 300, 42 }, { 319, 43 }, { 350, 41 }, { 400, 35 }, { 450, 25 }, { 500, 15 }, { 550, 1 }, { 600, -9 }, { 650, -19 }, { 700, -27 }, { 750, -32 }, { 800, -35 }, { 850, -41 }, { 888, -43 }, { 900, -41 }, { 950, -39 }, { 1000, -30 }, { 1050, -20 }, { 1100, -9 }, { 1132, 0 } };

    for (const auto& a : anchors)
        EXPECT_EQ (level (a[0]), a[1]) << "index " << a[0];
}

TEST (LfoWavetable, ExtremesAndFlanks)
{
    EXPECT_EQ (firstIndexOf (43), 319);
    EXPECT_EQ (firstIndexOf (-43), 888);

    // Falling flank from the top to the bottom, rising flank around the wrap back to the top.
    EXPECT_EQ (888 - 319, 569);
    EXPECT_EQ (LfoWavetable::length - 888 + 319, 564);

    int crossing = -1;
    for (int i = 319; i < 888 && crossing < 0; ++i)
        if (level (i) <= 0)
            crossing = i;
    EXPECT_NEAR (crossing, 560, 15);
}

TEST (LfoWavetable, FlanksAreExponentialSegments)
{
    // Like a capacitor charging and discharging: from the centre towards an extreme the level moves
    // fast and then slowly, from an extreme back to the centre slowly and then fast.
    const auto firstHalfShare = [] (int from, int to)
    { return std::abs (level ((from + to) / 2) - level (from)) / static_cast<double> (std::abs (level (to) - level (from))); };

    EXPECT_GT (firstHalfShare (0, 319), 0.5);
    EXPECT_GT (firstHalfShare (560, 888), 0.5);
    EXPECT_LT (firstHalfShare (319, 560), 0.5);
    EXPECT_LT (firstHalfShare (888, 1132), 0.5);
}
