/*
 * Checks the engine's random source: how seeding makes it repeat, where its integer and float
 * ranges end, and what shuffling does to a list. The generator is reached through static calls and
 * keeps its state between them, so a test seeds it with InitState before it draws. Replay is shown
 * by running the same draws twice from one seed, bounds by sampling 2000 times.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <numeric>
#include <set>

#include "platform/engine/Random.h"

using namespace engine;

namespace {

// Mixes 50 integer draws with one float draw, so a replay has to match for both kinds. The factor
// of 1000 keeps three decimals through the cast to int.
std::vector<int> Draw(uint32_t seed) {
    Random::InitState(seed);
    std::vector<int> out;
    for (int i = 0; i < 50; ++i) out.push_back(Random::Range(0, 1000));
    out.push_back(static_cast<int>(Random::Range(0.0f, 1000.0f) * 1000));
    return out;
}

TEST(Random, ASeedReplaysTheSameSequence) {
    const std::vector<int> first = Draw(42);
    EXPECT_EQ(Random::Seed(), 42u);
    EXPECT_EQ(Draw(42), first);
    EXPECT_NE(Draw(43), first);
}

TEST(Random, IntegerRangeBounds) {
    Random::InitState(7);
    // With no integer in the half-open range, the first argument comes back.
    EXPECT_EQ(Random::Range(5, 5), 5);
    EXPECT_EQ(Random::Range(5, 3), 5);
    std::set<int> seen;
    for (int i = 0; i < 2000; ++i) {
        const int v = Random::Range(-2, 3);
        ASSERT_GE(v, -2);
        ASSERT_LT(v, 3);
        seen.insert(v);
        EXPECT_EQ(Random::Range(9, 10), 9);
        // The width of this range, 2^32 - 1, does not fit in an int.
        const int wide = Random::Range(INT_MIN, INT_MAX);
        ASSERT_LT(wide, INT_MAX);
    }
    EXPECT_EQ(seen.size(), 5u);
}

TEST(Random, FloatRangeAndValueStayInclusive) {
    Random::InitState(11);
    for (int i = 0; i < 2000; ++i) {
        const float v = Random::value();
        ASSERT_GE(v, 0.0f);
        ASSERT_LE(v, 1.0f);
        const float r = Random::Range(-1.5f, 2.5f);
        ASSERT_GE(r, -1.5f);
        ASSERT_LE(r, 2.5f);
    }
    EXPECT_EQ(Random::Range(3.0f, 3.0f), 3.0f);
}

TEST(Random, ShuffleIsAReproduciblePermutation) {
    std::vector<int> a(20);
    std::iota(a.begin(), a.end(), 0);
    std::vector<int> b = a;
    Random::InitState(5);
    Random::Shuffle(a);
    Random::InitState(5);
    Random::Shuffle(b);
    EXPECT_EQ(a, b);
    std::vector<int> sorted = a;
    std::sort(sorted.begin(), sorted.end());
    std::vector<int> expected(20);
    std::iota(expected.begin(), expected.end(), 0);
    EXPECT_EQ(sorted, expected);
    EXPECT_NE(a, expected);

    std::vector<int> empty, one{1};
    Random::Shuffle(empty);
    Random::Shuffle(one);
    EXPECT_EQ(one, std::vector<int>{1});
}

}  // namespace
