/*
 * Checks the clipper table through its lookups and stored values: near-linear for small inputs,
 * flattening for large ones, and clamped to its end entries outside the range. Each test builds
 * its own table, so none depends on another.
 */
#include "dsp/DiodeClipperTable.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace
{
DiodeClipperTable tableFor (double rate)
{
    DiodeClipperTable table;
    table.prepare (rate);
    return table;
}
} // namespace

TEST (DiodeClipperTable, SizeAndCornerPerRate)
{
    const struct
    {
        double rate;
        double G;
    } cases[] = { { 44100.0, 0.819 }, { 88200.0, 0.445 } };

    for (const auto& c : cases)
    {
        const auto table = tableFor (c.rate);
        // The entry count stays the same when the rate doubles while G changes, so the last index
        // is 1099 at both rates.
        EXPECT_EQ (table.size, 1100) << c.rate;
        EXPECT_NEAR (table.G, c.G, 0.0005) << c.rate;
    }
}

TEST (DiodeClipperTable, FollowsSmallInputsAndClipsLargeOnes)
{
    const auto table = tableFor (48000.0);
    EXPECT_NEAR (table.lookup (0.05f), 0.05f, 0.01f);
    // Once the diodes conduct, doubling the drive adds only a little.
    for (const float sign : { 1.0f, -1.0f })
    {
        EXPECT_GT (sign * table.lookup (sign * 2.0f), 0.5f);
        EXPECT_LT (sign * (table.lookup (sign * 4.0f) - table.lookup (sign * 2.0f)), 0.15f);
    }
}

TEST (DiodeClipperTable, ZeroInputReadsASmallNonZeroOffset)
{
    const auto table = tableFor (44100.0);
    const float atZero = table.lookup (0.0f);
    EXPECT_NE (atZero, 0.0f);
    EXPECT_LT (std::abs (atZero), 0.02f);
}

TEST (DiodeClipperTable, EdgesAndNonFiniteInputsStayInsideTheTable)
{
    const auto table = tableFor (44100.0);
    const float last = table.values[1099];
    const float first = table.values[0];

    EXPECT_EQ (table.lookup (5.0f), last);
    EXPECT_EQ (table.lookup (1.0e9f), last);
    EXPECT_EQ (table.lookup (std::numeric_limits<float>::infinity()), last);
    EXPECT_EQ (table.lookup (-5.0f), first);
    EXPECT_EQ (table.lookup (-std::numeric_limits<float>::infinity()), first);
    // NaN fails every ordered comparison, so it needs a defined result of its own, here the first
    // entry.
    EXPECT_EQ (table.lookup (std::numeric_limits<float>::quiet_NaN()), first);
}

TEST (DiodeClipperTable, RebuildingGivesTheSameTable)
{
    auto table = tableFor (96000.0);
    const auto before = table.values;
    // Preparing a table that is already filled must leave nothing of the old contents in the
    // result.
    table.prepare (96000.0);
    EXPECT_EQ (before, table.values);
}
