// Two engines, one after the other, in one process: the second plays a whole level exactly as the
// first did, so nothing of the first run (subsystems, lists, settings) outlives its runtime.

#include "content/GameContent.h"
#include "content/autoplay/AutoPlayer.h"
#include "content/fight/FightContent.h"
#include "engine/core/AssetDatabase.h"
#include "engine/core/PlayerPrefs.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/testing/World.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// Plays one level of chapter 2 in a fresh engine and returns what the player wrote.
std::vector<std::string> PlayALevelInAFreshEngine() {
    auto world = std::make_unique<engine::testing::World>(engine::testing::WorldOptions{.seed = 11});
    content::RegisterFightContent();
    const auto loaded = content::LoadGameData();
    EXPECT_TRUE(loaded.ok()) << loaded.error();
    content::RegisterScenes();
    content::AutoPlayOptions options;
    options.chapter = 2;
    options.report = [](const std::string&) {};
    content::AutoPlayer* player = content::StartAutoPlayer(options);
    EXPECT_TRUE(world->LoadScene("Loading"));
    EXPECT_TRUE(world->StepUntil([] { return engine::Application::quitRequested; }, 400 * 60));
    EXPECT_TRUE(player->result.finished);
    std::vector<std::string> lines = player->result.lines;
    world.reset(); // the runtime and every subsystem it owns end here
    EXPECT_EQ(engine::Runtime::Current(), nullptr);
    EXPECT_EQ(engine::PhysicsWorld::Current(), nullptr);
    engine::AssetDatabase::Clear();
    return lines;
}

} // namespace

TEST(SecondRuntime, PlaysAFullLevelAfterTheFirstIsDestroyedWithTheSameResult) {
    const std::vector<std::string> first = PlayALevelInAFreshEngine();
    ASSERT_FALSE(first.empty());
    EXPECT_EQ(first.back().rfind("result: ", 0), 0u) << first.back();
    const std::vector<std::string> second = PlayALevelInAFreshEngine();
    EXPECT_EQ(second, first);
}
