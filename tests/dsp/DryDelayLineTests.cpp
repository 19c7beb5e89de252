/*
 * Checks the delay line's single-sample reads and pushes, then uses them as the reference for its
 * block form. A delay of 1 means the sample pushed last, and larger delays reach further back.
 */
#include "dsp/DryDelayLine.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace
{
// Reserve comes first because setSize cannot go beyond the reserved length.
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
    // A fractional delay blends its two neighbours: 3.25 lies between 2.0 at delay 3 and 1.0 at
    // delay 4, giving 0.75 * 2 + 0.25 * 1 = 1.75. Delay 5 reaches past the four pushed samples and
    // reads silence.
    const struct
    {
        float delay, expected;
    } cases[] = { { 1.0f, 4.0f }, { 2.0f, 3.0f }, { 1.5f, 3.5f }, { 3.25f, 1.75f }, { 5.0f, 0.0f } };

    for (const auto& c : cases)
        EXPECT_FLOAT_EQ (line.read (c.delay), c.expected) << c.delay;
}

TEST (DryDelayLine, WrapsAroundItsEnd)
{
    // Six pushes into four places overwrite 1 and 2, leaving 3 to 6.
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
    // A request above the reserved 882 is capped there.
    line.setSize (5000);
    EXPECT_EQ (line.size, 882);
}

TEST (DryDelayLine, NonFiniteInputIsNotKeptForAWholeDelay)
{
    // The NaN and the infinity are stored as 0 but still take up a place each, so the 1.0 sits at
    // delay 3.
    auto line = lineWith (8, { 1.0f, std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity() });
    EXPECT_EQ (line.read (1.0f), 0.0f);
    EXPECT_EQ (line.read (2.0f), 0.0f);
    EXPECT_EQ (line.read (3.0f), 1.0f);
}

// The block form must give what reading and pushing sample by sample gives, from any fill
// level, across the end, for delays from none up to and past the line's length and a
// fractional one, with non-finite input.
TEST (DryDelayLine, BlockFormMatchesReadAndPushSampleBySample)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // The fills cover empty, partial, exactly full and wrapped: 250 pushes go round 96 places
    // twice and 58 further. The sizes 50, 49 and 20 put a delay of 49 just inside the line, at its
    // length and beyond it.
    const struct
    {
        int size;
        float delay;
        int alreadyPushed;
    } cases[] = { { 96, 49, 0 }, { 96, 49, 47 }, { 96, 49, 96 }, { 96, 49, 250 }, { 50, 49, 13 }, { 49, 49, 5 }, { 20, 49, 7 }, { 8, 1, 3 }, { 8, 0, 3 }, { 96, 48.5f, 60 } };

    for (const auto& c : cases)
    {
        DryDelayLine bySample, byBlock;
        for (auto* line : { &bySample, &byBlock })
        {
            line->reserve (c.size);
            line->setSize (c.size);
            for (int i = 0; i < c.alreadyPushed; ++i)
                line->push (static_cast<float> (i) - 0.5f);
        }

        // Both lines keep their state from one length to the next, so later blocks start at other
        // write positions. A block of 200 is longer than any of the lines.
        for (const int blockLength : { 1, 37, 64, 200 })
        {
            std::vector<float> block (static_cast<size_t> (blockLength)), expected (block.size());
            for (size_t i = 0; i < block.size(); ++i)
                block[i] = i % 17 == 5 ? nan : std::sin (static_cast<float> (i) * 0.1f + static_cast<float> (blockLength));

            for (size_t i = 0; i < block.size(); ++i)
            {
                // Reading comes before pushing, and this loop must finish before delayInPlace
                // overwrites its input.
                expected[i] = bySample.read (c.delay);
                bySample.push (block[i]);
            }
            byBlock.delayInPlace (block.data(), blockLength, c.delay);

            for (size_t i = 0; i < block.size(); ++i)
                ASSERT_EQ (block[i], expected[i]) << "size " << c.size << ", delay " << c.delay << ", pushed " << c.alreadyPushed << ", block " << blockLength << ", sample " << i;
        }
    }
}
