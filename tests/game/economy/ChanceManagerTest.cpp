/*
 * Checks a chance that works like a bag of a hundred draws instead of independent rolls. Each bag
 * holds exactly as many hits as the chance says, is shuffled, and is refilled by the draw that
 * finds it empty. The shuffle follows the world's seed and the bag's name and leaves the shared
 * random numbers alone.
 */
#include "game/economy/ChanceManager.h"
#include "engine/core/AssetDatabase.h"
#include "engine/core/Random.h"
#include "engine/testing/World.h"

#include <gtest/gtest.h>

#include <vector>

TEST(ChanceManagerTest, EveryHundredDrawsHoldExactlyTheChanceClampedToAHundred) {
    engine::testing::World world;
    struct Case {
        int chance, expected;
    };
    // The last two rows lie outside 0 to 100: 150 acts as 100 and -5 as 0.
    for (const Case c : {Case{30, 30}, Case{0, 0}, Case{100, 100}, Case{150, 100}, Case{-5, 0}}) {
        ChanceManager bag;
        bag.chance = c.chance;
        for (int run = 0; run < 3; ++run) { // each run of 100 is one whole bag
            int hits = 0;
            for (int i = 0; i < 100; ++i)
                hits += bag.GetAttempt() ? 1 : 0;
            EXPECT_EQ(hits, c.expected) << "chance " << c.chance << ", bag " << run;
            // The empty bag stays empty until the next draw, so each run starts on a bag boundary
            // and its count is exact.
            EXPECT_EQ(bag.Remaining(), 0);
        }
    }
}

TEST(ChanceManagerTest, TheBagIsShuffledAndTheHundredAndFirstDrawStartsAFreshOrder) {
    engine::testing::World world;
    ChanceManager bag;
    bag.chance = 50;
    std::vector<bool> first, second;
    for (int i = 0; i < 100; ++i)
        first.push_back(bag.GetAttempt());
    second.push_back(bag.GetAttempt());
    EXPECT_EQ(bag.Remaining(), 99) << "the 101st draw refilled the bag";
    for (int i = 1; i < 100; ++i)
        second.push_back(bag.GetAttempt());
    // Fifty hits followed by fifty misses, the order an unshuffled bag would give.
    std::vector<bool> sorted(100, false);
    for (int i = 0; i < 50; ++i)
        sorted[static_cast<size_t>(i)] = true;
    EXPECT_NE(first, sorted) << "not in filling order";
    EXPECT_NE(first, second) << "each bag has its own order";
}

TEST(ChanceManagerTest, BagsShuffleWithTheirOwnStreamRepeatingWithTheRunsSeed) {
    auto draws = [](unsigned seed, const char* name) {
        // A new world for each call starts the random streams again from the seed.
        engine::testing::World world({.seed = seed});
        ChanceManager bag;
        bag.name = name;
        bag.chance = 50;
        // Taken after the world has been seeded, so only the hundred draws could change it.
        const engine::Random::State shared = engine::Random::state();
        std::vector<bool> out;
        for (int i = 0; i < 100; ++i)
            out.push_back(bag.GetAttempt());
        EXPECT_EQ(engine::Random::state(), shared) << "the shared random numbers did not move";
        return out;
    };
    EXPECT_EQ(draws(3, "LuckyKills"), draws(3, "LuckyKills")) << "the same seed, the same order";
    EXPECT_NE(draws(3, "LuckyKills"), draws(4, "LuckyKills"));
    EXPECT_NE(draws(3, "LuckyKills"), draws(3, "OtherBag"));
}
