// Faults the sanitizer stage must catch, each planted in a test of its own. The stage runs them
// after its suites and fails unless every one of them stops with the sanitizer's report, so a
// build that lost its sanitizer flags cannot pass for a checked one.

#include <gtest/gtest.h>

#include <climits>
#include <memory>

TEST (PlantedFault, HeapOverflow)
{
    auto block = std::make_unique<int[]> (4);
    volatile int index = 4;
    block[index] = 1;
    EXPECT_EQ (block[0], 0);
}

TEST (PlantedFault, SignedOverflow)
{
    volatile int largest = INT_MAX;
    const int sum = largest + 1;
    EXPECT_NE (sum, 0);
}
