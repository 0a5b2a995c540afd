// A whole level played headless and seeded with the game's own scenes and data: the pickups start
// every power weapon, the level is won, and no weapon outlives the level.

#include "content/GameContent.h"
#include "content/autoplay/AutoPlayer.h"
#include "content/fight/FightContent.h"
#include "content/power/PowerWeaponReport.h"
#include "engine/core/AssetDatabase.h"
#include "engine/core/Clock.h"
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

namespace {

namespace fs = std::filesystem;

/// What one seeded level showed.
struct LevelRun {
    bool victory = false;
    int uses[5] = {-1, -1, -1, -1, -1}; // blades, gloves, rockets, head gun, body gun
    bool resultThenWeaponsLine = false;
    int peakWeapons = 0;
    int weaponsSixSecondsAfter = -1;
    std::string line;
};

int WeaponObjectsAlive() {
    return static_cast<int>(engine::FindObjectsOfType<Blade>(true).size() +
                            engine::FindObjectsOfType<BoxGloves>(true).size() +
                            engine::FindObjectsOfType<RocketLauncherShooter>(true).size() +
                            engine::FindObjectsOfType<Rocket>(true).size() +
                            engine::FindObjectsOfType<CollectAndActivateItem>(true).size() +
                            engine::FindObjectsOfType<PlayerProjectile>(true).size());
}

/// Plays one level of chapter 2 from the start of the game, then six more seconds.
LevelRun PlaySeed(unsigned seed) {
    LevelRun run;
    const fs::path dir =
        fs::temp_directory_path() / ("hb-power-" + std::to_string(::getpid()) + "-" + std::to_string(seed));
    fs::remove_all(dir);
    fs::create_directories(dir);
    {
        engine::testing::World world(engine::testing::WorldOptions{.seed = seed});
        EXPECT_TRUE(engine::PlayerPrefs::Open((dir / "prefs.sqlite3").string()));
        content::RegisterFightContent();
        std::string error;
        EXPECT_TRUE(content::LoadGameData(error)) << error;
        // Today's daily reward is taken already: no coins fly over the menu before the level.
        engine::PlayerPrefs::SetString("LastLoginTime", engine::Clock::Today().ToString());
        content::RegisterScenes();
        std::vector<std::string> lines;
        content::AutoPlayOptions options;
        options.chapter = 2;
        options.quitAtEnd = false;
        options.report =
            content::WithPowerWeaponsLine([&lines](const std::string& l) { lines.push_back(l); });
        content::AutoPlayer* player = content::StartAutoPlayer(options);
        EXPECT_TRUE(world.LoadScene("Loading"));
        const bool ended = world.StepUntil(
            [&] {
                run.peakWeapons = std::max(run.peakWeapons, WeaponObjectsAlive());
                return player->result.finished;
            },
            400 * 60);
        EXPECT_TRUE(ended) << "seed " << seed << ": the level did not end";
        run.victory = player->result.victory;
        if (lines.size() >= 2) {
            run.line = lines.back();
            run.resultThenWeaponsLine = lines[lines.size() - 2].rfind("result: ", 0) == 0;
            std::sscanf(run.line.c_str(),
                        "power weapons: blades %d, gloves %d, rockets %d, head gun %d, body gun %d",
                        &run.uses[0], &run.uses[1], &run.uses[2], &run.uses[3], &run.uses[4]);
        }
        world.StepSeconds(6);
        run.weaponsSixSecondsAfter = WeaponObjectsAlive();
        world.runtime().DestroyAll();
        engine::PlayerPrefs::Close();
        engine::AssetDatabase::Clear();
    }
    fs::remove_all(dir);
    return run;
}

TEST(PowerWeaponsPlaythrough, EveryPowerWeaponIsUsedInAWonLevelAndNoWeaponOutlivesIt) {
    // The body gun fires when the offer gave the fighter the hand gun; the first seeds that do so win.
    bool everyWeaponInAWin = false;
    for (unsigned seed : {3u, 14u, 15u, 24u}) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        const LevelRun run = PlaySeed(seed);
        EXPECT_TRUE(run.resultThenWeaponsLine) << "the power-weapons line follows the result: " << run.line;
        for (int kind = 0; kind < 4; ++kind)
            EXPECT_GT(run.uses[kind], 0) << "every pickup kind: " << run.line;
        EXPECT_GT(run.peakWeapons, 0);
        EXPECT_EQ(run.weaponsSixSecondsAfter, 0) << "no weapon object 6 s after the result";
        if (run.victory && run.uses[4] > 0) {
            everyWeaponInAWin = true;
            break;
        }
    }
    EXPECT_TRUE(everyWeaponInAWin)
        << "no seeded level was won with every power weapon, the body gun included";
}

} // namespace
