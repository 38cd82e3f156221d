/*
 * Checks that a seed gives a fixed sequence and that values stay from 0 to kRandom15Max.
 */
#include "platform/core/random15.h"

#include <gtest/gtest.h>

namespace {

TEST(Random15, SequenceAndRange)
{
    // The classic sequence of seed 1.
    platform::CRandom15 random(1);
    const int expected[] = {41, 18467, 6334, 26500, 19169};
    for (int value : expected)
        EXPECT_EQ(random.Next(), value);
    int nHigh = 0;
    for (int i = 0; i < 100000; ++i) {
        const int value = random.Next();
        ASSERT_GE(value, 0);
        ASSERT_LE(value, platform::kRandom15Max);
        nHigh = std::max(nHigh, value);
    }
    EXPECT_GT(nHigh, 32000);
    // Seeding again restarts the sequence, however many values were drawn before.
    random.Seed(1);
    EXPECT_EQ(random.Next(), 41);
}

} // namespace
