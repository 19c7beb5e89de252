/*
 * Compares sweep positions computed a block at a time with reference::sweepPosition, which goes
 * sample by sample. Both sides start from equal channels, and after each block the outputs and the
 * oscillator and smoother state are compared bit by bit. State carries over between blocks, so an
 * error left by one block can also show in the next.
 */
#include "ReferencePhaserChannel.h"

#include "dsp/StageFilterDesign.h"
#include "dsp/SweepPositions.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace
{
// Stricter than ==, as 0.0f and -0.0f differ here, while a NaN matches one with the same bits.
bool sameBits (float a, float b)
{
    return std::memcmp (&a, &b, sizeof (a)) == 0;
}

// The test builds a new SweepPositions for each block and then reads the channel, so run has to
// leave its end state in ch itself.
SweepPositions sweepOf (PhaserChannel& ch)
{
    return { ch.lfoPhase, ch.lfoIncrement, ch.lfoValue, ch.sweepSmoother, ch.depthSmoother };
}
} // namespace

// Block by block, the positions and every piece of state must be the plain per-sample ones: from
// any phase (the table's end, below zero, past the end), at any rate, with the depth settled or
// still moving, and an empty block must change nothing.
TEST (SweepPositions, MatchTheSampleBySampleOscillatorBitForBit)
{
    // At phase -3.5 the cast truncates toward zero: the reference gets n = -3 and t = -0.5, and
    // extrapolates from entries length - 3 and length - 2.
    const struct
    {
        float phase, increment, depthCurrent, depthTarget;
    } cases[] = { { 0.0f, 0.0023604f, 0.0f, 0.72f }, { 1132.6f, 0.2384f, 0.72f, 0.72f }, { 1100.0f, 100.0f, 0.3f, 0.75f }, { -3.5f, 0.5f, 0.5f, 0.5f }, { 1200.25f, 0.0f, 0.72f, 0.1f }, { 566.5f, 1.0f / 3.0f, 0.72f, 0.72f } };
    const float pole = StageFilterDesign::smoothingPole (48000.0);

    for (const auto& c : cases)
        for (const int blockLength : { 0, 1, 3, 64, 100, 200 })
        {
            SCOPED_TRACE (testing::Message() << "phase " << c.phase << ", increment " << c.increment << ", block " << blockLength);
            PhaserChannel expected;
            expected.lfoPhase = c.phase;
            expected.lfoIncrement = c.increment;
            for (auto* smoother : { &expected.sweepSmoother, &expected.depthSmoother })
                smoother->setPole (pole);
            expected.sweepSmoother.current = 0.25f;
            expected.depthSmoother.current = c.depthCurrent;
            expected.depthSmoother.target = c.depthTarget;
            PhaserChannel actual = expected;

            std::vector<float> positions (static_cast<size_t> (blockLength));
            for (int block = 0; block < 5; ++block)
            {
                sweepOf (actual).run (positions.data(), blockLength);
                // Each reference call moves expected on by one sample, so after this loop both
                // channels stand at the end of the same block.
                for (int i = 0; i < blockLength; ++i)
                    ASSERT_TRUE (sameBits (positions[static_cast<size_t> (i)], reference::sweepPosition (expected))) << "block " << block << ", sample " << i;
                ASSERT_TRUE (sameBits (actual.lfoPhase, expected.lfoPhase));
                ASSERT_TRUE (sameBits (actual.lfoValue, expected.lfoValue));
                ASSERT_TRUE (sameBits (actual.sweepSmoother.current, expected.sweepSmoother.current));
                ASSERT_TRUE (sameBits (actual.sweepSmoother.target, expected.sweepSmoother.target));
                ASSERT_TRUE (sameBits (actual.depthSmoother.current, expected.depthSmoother.current));
            }
        }
}
