#include "dsp/StageFilterDesign.h"
#include "dsp/ValueGlide.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace
{
/** Steps until the glide reports that it rests, or gives up after two seconds. */
std::vector<float> glide (ValueGlide& g, double rate)
{
    std::vector<float> values;
    while (! g.settle() && values.size() < static_cast<size_t> (2.0 * rate))
        values.push_back (g.step());
    return values;
}

/** Where the engine's single one-pole stalls on the same way. */
float singlePoleRestingPoint (float from, float to, float a)
{
    ValueSmoother s;
    s.setPole (a);
    s.current = from;
    s.target = to;
    while (! s.isAtRest())
        s.step();
    return s.current;
}
} // namespace

TEST (ValueGlide, LandsWhereItsKindOfValueMustEnd)
{
    const struct
    {
        double rate;
        float from, to;
    } cases[] = { { 48000.0, 0.0f, 1.0f }, { 48000.0, 1.0f, 0.3f }, { 96000.0, 0.063f, 15.848932f }, { 44100.0, 0.5096f, 0.0f }, { 88200.0, 3.98f, 0.25f } };

    for (const auto& c : cases)
        for (const auto landing : { ValueGlide::Landing::onTarget, ValueGlide::Landing::whereStalled })
        {
            const float a = StageFilterDesign::smoothingPole (c.rate);
            ValueGlide g (landing);
            g.setPole (a);
            g.restartFrom (c.from);
            g.setTarget (c.to);
            const auto values = glide (g, c.rate);

            ASSERT_TRUE (g.settle()) << c.from << " to " << c.to;
            const float expected = landing == ValueGlide::Landing::onTarget ? c.to : singlePoleRestingPoint (c.from, c.to, a);
            EXPECT_EQ (g.value(), expected) << c.from << " to " << c.to;

            // At rest it stays put, step or no step.
            EXPECT_EQ (g.step(), expected);

            // It starts without a corner: the first steps bend by far less than one one-pole step.
            const float span = std::abs (c.to - c.from);
            ASSERT_GT (values.size(), 3u);
            EXPECT_LT (std::abs (values[1] - 2.0f * values[0] + c.from), 0.1f * (1.0f - a) * span);
            // ... and still arrives within about 10 ms times a few.
            EXPECT_LT (values.size(), static_cast<size_t> (0.25 * c.rate));
        }
}

TEST (ValueGlide, ResultDoesNotDependOnWhereBlocksEnd)
{
    ValueGlide whole, pieces;
    for (auto* g : { &whole, &pieces })
    {
        g->setPole (StageFilterDesign::smoothingPole (48000.0));
        g->restartFrom (0.25f);
        g->setTarget (1.0f);
    }

    whole.settle();
    for (int n = 0, block = 1; n < 48000; ++block)
    {
        pieces.settle();
        for (int i = 0; i < block % 97 + 1 && n < 48000; ++i, ++n)
            ASSERT_EQ (pieces.step(), whole.step()) << n;
    }
}

TEST (ValueGlide, JumpAtSetUpTakesTheTargetAtOnce)
{
    ValueGlide g;
    g.setPole (StageFilterDesign::smoothingPole (48000.0));
    g.restartFrom (0.0f);
    g.setTarget (0.5096f);
    g.jumpOnNextSettle();
    EXPECT_TRUE (g.settle());
    EXPECT_EQ (g.step(), 0.5096f);
}
