/*
 * Checks the control of game speed: a chosen speed that steps up and down, a freeze that overrides
 * it, and a clock that counts play time. Speed and freeze are static and act on the engine's
 * global time scale; only the clock needs a component in the world.
 */
#include "game/economy/GameTimeManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/testing/World.h"

#include <gtest/gtest.h>

#include <vector>

namespace {
// Speed and freeze outlive a test's world, so both are put back before and after each test; a
// leftover freeze would stop the next test's time.
struct GameTimeManagerTest : ::testing::Test {
    engine::testing::World world;
    void SetUp() override {
        GameTimeManager::SetTime(1);
        GameTimeManager::UnFreezeTime();
    }
    void TearDown() override {
        world.runtime().DestroyAll();
        GameTimeManager::SetTime(1);
        GameTimeManager::UnFreezeTime();
    }
};
} // namespace

TEST_F(GameTimeManagerTest, SpeedStepsByHalvesWithinOneAndTwoButSetTimeIsTakenAsGiven) {
    std::vector<float> seen;
    for (int i = 0; i < 3; ++i) {
        GameTimeManager::IncreaseTime();
        seen.push_back(engine::Time::timeScale);
    }
    GameTimeManager::DecreaseTime();
    seen.push_back(engine::Time::timeScale);
    // The third increase has no effect because 2 is the upper end; the decrease then gives 1.5.
    EXPECT_EQ(seen, (std::vector<float>{1.5f, 2, 2, 1.5f}));
    GameTimeManager::DecreaseTime();
    GameTimeManager::DecreaseTime();
    EXPECT_FLOAT_EQ(engine::Time::timeScale, 1);

    GameTimeManager::SetTime(3);
    EXPECT_FLOAT_EQ(engine::Time::timeScale, 3);
    GameTimeManager::IncreaseTime();
    // From 3 a step up lands on 2: the limits apply to the stepped result, even if that lowers the
    // speed.
    EXPECT_FLOAT_EQ(engine::Time::timeScale, 2);
}

TEST_F(GameTimeManagerTest, AFrozenGameStaysStoppedUntilUnfrozenThenRunsAtTheSpeedChosenMeanwhile) {
    auto* clock = world.Create("Clock")->AddComponent<GameTimeManager>();
    world.StepSeconds(1);
    const float before = clock->GameDuration();
    EXPECT_NEAR(before, 1, 0.02f);
    GameTimeManager::FreezeTime();
    // The new speed of 1.5 is remembered but not applied while frozen, so the time scale stays at
    // 0.
    GameTimeManager::IncreaseTime();
    EXPECT_TRUE(GameTimeManager::IsFreezed());
    EXPECT_FLOAT_EQ(engine::Time::timeScale, 0);
    world.StepSeconds(1);
    EXPECT_FLOAT_EQ(clock->GameDuration(), before) << "frozen: no play time passes";
    GameTimeManager::UnFreezeTime();
    EXPECT_FLOAT_EQ(engine::Time::timeScale, 1.5f);
    world.StepSeconds(1);
    // One second of frames at speed 1.5 adds 1.5 s of play time.
    EXPECT_NEAR(clock->GameDuration() - before, 1.5f, 0.05f);
    EXPECT_EQ(GameTimeManager::Instance(), clock);
    EXPECT_EQ(engine::Application::targetFrameRate, 60);
}

TEST_F(GameTimeManagerTest, TheInstanceIsFoundWhenInactiveAndForgottenWithItsObject) {
    auto* go = world.Create("Clock");
    auto* clock = go->AddComponent<GameTimeManager>();
    go->SetActive(false);
    EXPECT_EQ(GameTimeManager::Instance(), clock);
    engine::Destroy(go);
    world.Step();
    EXPECT_EQ(GameTimeManager::Instance(), nullptr);
}
