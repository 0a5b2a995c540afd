#pragma once

// A seeded headless engine holding the game's data and its fight content, for tests that build
// fighters, enemies and weapons from the game's own templates.

#include "content/GameContent.h"
#include "content/fight/FightContent.h"
#include "engine/core/AssetDatabase.h"
#include "engine/core/Runtime.h"
#include "engine/testing/World.h"

#include <gtest/gtest.h>

namespace testing_support {

class FightDataTest : public ::testing::Test {
protected:
    explicit FightDataTest(unsigned seed) : world({.seed = seed}) {}

    void SetUp() override {
        content::RegisterFightContent();
        const auto loaded = content::LoadGameData();
        ASSERT_TRUE(loaded.ok()) << loaded.error();
    }
    void TearDown() override {
        world.runtime().DestroyAll();
        engine::AssetDatabase::Clear();
    }

    engine::testing::World world;
};

} // namespace testing_support
