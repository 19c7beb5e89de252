/*
 * Checks that asking the cache twice for a rate returns the same object, that it equals a table
 * prepared directly, and that 44100 and 88200 get separate objects.
 */
#include "dsp/DiodeClipperTableCache.h"

#include <gtest/gtest.h>

TEST (DiodeClipperTableCache, EachRateIsBuiltOnceAndMatchesAFreshTable)
{
    for (const double rate : { 44100.0, 96000.0, 384000.0 })
    {
        const auto& shared = DiodeClipperTableCache::forRate (rate);
        EXPECT_EQ (&shared, &DiodeClipperTableCache::forRate (rate)) << rate;

        DiodeClipperTable fresh;
        fresh.prepare (rate);
        EXPECT_EQ (shared.values, fresh.values) << rate;
        EXPECT_EQ (shared.size, fresh.size) << rate;
    }
    EXPECT_NE (&DiodeClipperTableCache::forRate (44100.0), &DiodeClipperTableCache::forRate (88200.0));
}
