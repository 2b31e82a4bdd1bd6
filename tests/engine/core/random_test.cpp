/*
 * Pins down the seeded draws, their bounds and the scripted values that take their place.
 */
#include <gtest/gtest.h>

#include <set>

#include "engine/core/random.h"

using engine::Random;

TEST(Random, the_same_seed_repeats_and_bounds_hold) {
    Random::seed(42);
    std::vector<int> first;
    for (int i = 0; i < 50; ++i) {
        first.push_back(Random::range(0, 3));
    }
    // Seeding again restarts the sequence, so the loop below must repeat the first 50 draws.
    Random::seed(42);
    std::set<int> seen;
    for (int i = 0; i < 50; ++i) {
        int v = Random::range(0, 3);
        EXPECT_EQ(v, first[static_cast<std::size_t>(i)]);
        seen.insert(v);
    }
    EXPECT_EQ(seen, (std::set<int>{0, 1, 2}));  // the upper bound is never drawn
    for (int i = 0; i < 1000; ++i) {
        float f = Random::range(1.0f, 2.0f);
        EXPECT_GE(f, 1.0f);
        EXPECT_LE(f, 2.0f);
    }
    // An empty range gives back its lower bound.
    EXPECT_EQ(Random::range(5, 5), 5);
}

// Each draw uses up one scripted fraction: 0.0 of 10 to 20 gives 10, while 1.0 of 0 to 4 would
// give 4 and is held at 3.
TEST(Random, scripted_draws_come_first) {
    Random::script({0.0f, 1.0f, 0.5f});
    EXPECT_FLOAT_EQ(Random::range(10.0f, 20.0f), 10.0f);
    EXPECT_EQ(Random::range(0, 4), 3);  // 1.0 maps onto the top of [0, 4)
    EXPECT_FLOAT_EQ(Random::value(), 0.5f);
    Random::clearScript();
}
