// A whole level played headless and seeded with the game's own scenes and data: the pickups start
// every power weapon, the level is won, and no weapon outlives the level.

#include "content/GameContent.h"
#include "content/autoplay/AutoPlayer.h"
#include "content/fight/FightContent.h"
#include "content/power/PowerWeaponReport.h"
#include "engine/core/AssetDatabase.h"
#include "engine/core/PlayerPrefs.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/testing/World.h"
#include "game/player/PlayerProjectile.h"
#include "game/weapons/Blade.h"
#include "game/weapons/BoxGloves.h"
#include "game/weapons/CollectAndActivateItem.h"
#include "game/weapons/Rocket.h"
#include "game/weapons/RocketLauncherShooter.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

using ::testing::StartsWith;

namespace {

namespace fs = std::filesystem;

struct PowerWeaponsPlaythrough : ::testing::Test {
    fs::path dir;
    std::unique_ptr<engine::testing::World> world;
    std::vector<std::string> lines;

    void SetUp() override {
        dir = fs::temp_directory_path() / ("hb-power-" + std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir);
        world = std::make_unique<engine::testing::World>(engine::testing::WorldOptions{.seed = 8});
        ASSERT_TRUE(engine::PlayerPrefs::Open((dir / "prefs.sqlite3").string()));
        content::RegisterFightContent();
        std::string error;
        ASSERT_TRUE(content::LoadGameData(error)) << error;
        content::RegisterScenes();
    }
    void TearDown() override {
        world->runtime().DestroyAll();
        world.reset();
        engine::PlayerPrefs::Close();
        engine::AssetDatabase::Clear();
        fs::remove_all(dir);
    }
    static int WeaponObjectsAlive() {
        return static_cast<int>(engine::FindObjectsOfType<Blade>(true).size() +
                                engine::FindObjectsOfType<BoxGloves>(true).size() +
                                engine::FindObjectsOfType<RocketLauncherShooter>(true).size() +
                                engine::FindObjectsOfType<Rocket>(true).size() +
                                engine::FindObjectsOfType<CollectAndActivateItem>(true).size() +
                                engine::FindObjectsOfType<PlayerProjectile>(true).size());
    }
};

TEST_F(PowerWeaponsPlaythrough, EveryPickupKindActivatesInAWonLevelAndNoWeaponOutlivesIt) {
    content::AutoPlayOptions options;
    options.chapter = 2;
    options.quitAtEnd = false;
    options.report = content::WithPowerWeaponsLine([this](const std::string& line) { lines.push_back(line); });
    content::AutoPlayer* player = content::StartAutoPlayer(options);
    ASSERT_TRUE(world->LoadScene("Loading"));
    int peakWeapons = 0;
    ASSERT_TRUE(world->StepUntil(
        [&] {
            peakWeapons = std::max(peakWeapons, WeaponObjectsAlive());
            return player->result.finished;
        },
        400 * 60));
    EXPECT_TRUE(player->result.victory) << lines.back();
    EXPECT_GT(peakWeapons, 0);

    ASSERT_GE(lines.size(), 2u);
    EXPECT_THAT(lines[lines.size() - 2], StartsWith("result: victory"));
    int blades = -1, gloves = -1, rockets = -1, head = -1, body = -1;
    ASSERT_EQ(std::sscanf(lines.back().c_str(), "power weapons: blades %d, gloves %d, rockets %d, head gun %d, body gun %d",
                          &blades, &gloves, &rockets, &head, &body),
              5)
        << lines.back();
    EXPECT_GT(blades, 0);
    EXPECT_GT(gloves, 0);
    EXPECT_GT(rockets, 0);
    EXPECT_GT(head, 0);
    EXPECT_GT(body, 0) << "the gun move's clips switch the body gun on";

    world->StepSeconds(6);
    EXPECT_EQ(WeaponObjectsAlive(), 0);
}

} // namespace
