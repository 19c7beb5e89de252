/*
 * Checks the modulation path from control values to the sweep: speed to a rate in Hz, rate to a
 * wavetable increment, and the increment and depth to the k that advanceModulation returns. The
 * last two tests set a channel's fields directly and step it sample by sample.
 */
#include "dsp/DiodeClipperTable.h"
#include "dsp/LfoWavetable.h"
#include "dsp/Modulation.h"
#include "dsp/PhaserChannel.h"
#include "dsp/TempoDivisions.h"

#include <juce_core/juce_core.h>

#include <gtest/gtest.h>

#include <cmath>

TEST (Modulation, FreeRateCurve)
{
    // Half speed gives 1.2 Hz, not the 5.1 Hz midway between the ends, so the curve is far from
    // linear.
    const struct
    {
        float speed;
        float hz;
    } cases[] = { { 0.0f, 0.1f }, { 0.5f, 1.2f }, { 1.0f, 10.1f } };

    for (const auto& c : cases)
        EXPECT_NEAR (Modulation::freeRate (c.speed), c.hz, 1e-4f) << c.speed;
}

TEST (Modulation, SyncedDivisionsAtTheFixedTempo)
{
    // The indices fit speed * 26 rounded down: 0.63 gives 16.38, so 16, and 0.999 gives 25.97, so
    // 25. At 120 beats per minute two beats pass each second, so a quarter note of one beat runs
    // at 2 Hz.
    const struct
    {
        float speed;
        int index;
        const char* name;
        float hz;
    } cases[] = { { 0.0f, 0, "32x", 0.015625f }, { 0.5f, 13, "1/1t", 1.2005f }, { 0.63f, 16, "1/4", 2.0f }, { 0.999f, 25, "1/32", 16.0f }, { 1.0f, 26, "1/32t", 24.001f } };

    const auto names = juce::StringArray::fromTokens (TempoDivisions::names, "|", "");
    ASSERT_EQ (names.size(), TempoDivisions::count);

    for (const auto& c : cases)
    {
        const int index = Modulation::divisionIndexFor (c.speed);
        EXPECT_EQ (index, c.index) << c.speed;
        EXPECT_EQ (names[index], c.name) << c.speed;
        EXPECT_NEAR (Modulation::syncedRate (index, TempoDivisions::beats, 120.0f), c.hz, 1e-3f) << c.speed;
    }
}

TEST (Modulation, DivisionsAreStrictlyShorteningAndKeepTheirTruncatedTriplets)
{
    for (int i = 1; i < TempoDivisions::count; ++i)
        EXPECT_LT (TempoDivisions::beats[i], TempoDivisions::beats[i - 1]) << i;

    // Compared exactly because the rate test is too coarse: 1.667 would give 1.1998 Hz instead of
    // 1.2005, still within its 1e-3.
    EXPECT_EQ (TempoDivisions::beats[15], 1.333f);
    EXPECT_EQ (TempoDivisions::beats[13], 1.666f);
}

TEST (Modulation, IncrementIsWavetablePositionsPerSample)
{
    EXPECT_FLOAT_EQ (Modulation::incrementFor (1.2f, 48000.0), static_cast<float> (1133.0f * 1.2f / 48000.0));
}

TEST (Modulation, SweepLawBottomsOutByDepth)
{
    // Hold the oscillator at its top so the sweep control settles at the depth target.
    const struct
    {
        float depth;
        float lowestK;
    } cases[] = { { 0.75f, 0.025f }, { 0.5f, 0.1f } };

    DiodeClipperTable table;
    table.prepare (48000.0);

    for (const auto& c : cases)
    {
        PhaserChannel channel;
        channel.prepareChannel (48000.0, table);
        channel.depthSmoother.target = c.depth;
        channel.lfoIncrement = 0.0f;
        // Position 319 is the wavetable's maximum, and the zero increment keeps the phase there.
        channel.lfoPhase = 319.0f;

        float k = 1.0f;
        // One second of samples lets the smoothing settle before k is checked.
        for (int i = 0; i < 48000; ++i)
            k = channel.advanceModulation();

        EXPECT_NEAR (k, c.lowestK, 1e-4f) << c.depth;
    }
}

TEST (Modulation, PhaseWrapsAndStartsFromTheLowEndAfterSetUp)
{
    DiodeClipperTable table;
    table.prepare (48000.0);
    PhaserChannel channel;
    channel.prepareChannel (48000.0, table);
    channel.depthSmoother.target = 0.75f;
    // An oversized step makes a single call cross the end of the table.
    channel.lfoIncrement = 100.0f;
    channel.lfoPhase = 1100.0f;

    // Both smoothers start from 0, so the sweep starts at k = 1: the lowest stage frequency.
    EXPECT_NEAR (channel.advanceModulation(), 1.0f, 1e-3f);
    // Wrapping subtracts the table length and keeps the remainder: 1100 + 100 - 1133 = 67.
    // Restarting at 0 would lose those positions and lower the rate.
    EXPECT_FLOAT_EQ (channel.lfoPhase, 1200.0f - 1133.0f);
}
