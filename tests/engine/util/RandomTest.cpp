/*
 * Checks that the shared generator repeats itself after the same seed and that draws keep to their
 * bounds. The generator is static, so each test seeds it before drawing, and a sequence is
 * compared by seeding again and making the same calls in the same order.
 */
#include "engine/util/Random.h"

#include <gtest/gtest.h>

#include <climits>
#include <set>
#include <vector>

using eng::Random;

namespace {

// Seeds on each call, so earlier draws have no influence on the list.
std::vector<int> Draws(uint32_t seed, int n) {
    Random::Seed(seed);
    std::vector<int> out;
    for (int i = 0; i < n; ++i) out.push_back(Random::Range(0, 1000));
    return out;
}

TEST(Random, SameSeedSameSequence) {
    EXPECT_EQ(Draws(42, 200), Draws(42, 200));
    EXPECT_NE(Draws(42, 200), Draws(43, 200));

    Random::Seed(9);
    const float a = Random::Range(-1.0f, 1.0f);
    const double b = Random::RangeDouble(10.0, 20.0);
    const float c = Random::Value();
    Random::Seed(9);
    // Exact equality is right even for floats: the same seed and calls repeat the same arithmetic.
    EXPECT_EQ(Random::Range(-1.0f, 1.0f), a);
    EXPECT_EQ(Random::RangeDouble(10.0, 20.0), b);
    EXPECT_EQ(Random::Value(), c);
}

TEST(Random, IntegerRangeExcludesTheUpperBound) {
    Random::Seed(1);
    std::set<int> seen;
    // With 2000 draws over four values, missing one by chance is practically impossible.
    for (int i = 0; i < 2000; ++i) {
        const int v = Random::Range(3, 7);
        ASSERT_GE(v, 3);
        ASSERT_LT(v, 7);
        seen.insert(v);
    }
    EXPECT_EQ(seen, (std::set<int>{3, 4, 5, 6}));
    // Only -5 lies in this range, as -4 is excluded.
    for (int i = 0; i < 100; ++i) EXPECT_EQ(Random::Range(-5, -4), -5);
    // The widest range must not overflow.
    for (int i = 0; i < 1000; ++i) EXPECT_LT(Random::Range(INT_MIN, INT_MAX), INT_MAX);
}

TEST(Random, EmptyOrReversedRangeGivesTheLowerBound) {
    Random::Seed(1);
    EXPECT_EQ(Random::Range(5, 5), 5);
    EXPECT_EQ(Random::Range(5, 2), 5);
    EXPECT_EQ(Random::Range(INT_MAX, INT_MIN), INT_MAX);
}

TEST(Random, RealDrawsStayInsideTheirBounds) {
    Random::Seed(3);
    for (int i = 0; i < 5000; ++i) {
        const float f = Random::Range(0.25f, 0.75f);
        ASSERT_GE(f, 0.25f);
        // Real draws may equal the upper bound, unlike integer ones.
        ASSERT_LE(f, 0.75f);
        const float u = Random::Value();
        ASSERT_GE(u, 0.0f);
        ASSERT_LE(u, 1.0f);
    }
    EXPECT_EQ(Random::Range(2.0f, 2.0f), 2.0f);
}

}  // namespace
