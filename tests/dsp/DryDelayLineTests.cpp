#include "dsp/DryDelayLine.h"

#include <gtest/gtest.h>

#include <limits>

namespace
{
DryDelayLine lineWith (int size, std::initializer_list<float> pushed)
{
    DryDelayLine line;
    line.reserve (size);
    line.setSize (size);
    for (const float x : pushed)
        line.push (x);
    return line;
}
} // namespace

TEST (DryDelayLine, ReadsWholeAndFractionalDelays)
{
    const auto line = lineWith (8, { 1.0f, 2.0f, 3.0f, 4.0f });
    const struct
    {
        float delay, expected;
    } cases[] = { { 1.0f, 4.0f }, { 2.0f, 3.0f }, { 1.5f, 3.5f }, { 3.25f, 1.75f }, { 5.0f, 0.0f } };

    for (const auto& c : cases)
        EXPECT_FLOAT_EQ (line.read (c.delay), c.expected) << c.delay;
}

TEST (DryDelayLine, WrapsAroundItsEnd)
{
    const auto line = lineWith (4, { 1.0f, 2.0f, 3.0f, 4.0f, 5.0f, 6.0f });
    EXPECT_FLOAT_EQ (line.read (1.0f), 6.0f);
    EXPECT_FLOAT_EQ (line.read (2.5f), 4.5f);
    EXPECT_FLOAT_EQ (line.read (4.0f), 3.0f);
}

TEST (DryDelayLine, ResizingClearsWithoutGrowing)
{
    auto line = lineWith (882, { 1.0f, 2.0f });
    line.setSize (441);
    EXPECT_EQ (line.size, 441);
    EXPECT_EQ (line.read (1.0f), 0.0f);
    line.setSize (5000);
    EXPECT_EQ (line.size, 882);
}

TEST (DryDelayLine, NonFiniteInputIsNotKeptForAWholeDelay)
{
    auto line = lineWith (8, { 1.0f, std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity() });
    EXPECT_EQ (line.read (1.0f), 0.0f);
    EXPECT_EQ (line.read (2.0f), 0.0f);
    EXPECT_EQ (line.read (3.0f), 1.0f);
}
