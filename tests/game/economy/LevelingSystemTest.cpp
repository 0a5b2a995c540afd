/*
 * Checks a levelling asset that turns a level and a prestige count into an upgrade multiplier. The
 * level's share of the cap, p, goes through a growth curve, each prestige adds a fixed step, and
 * the sum is scaled by the maximum multiplier. Both numbers are stored in the preferences as they
 * change and raise their own events. The last test loads such an asset from JSON, with the curve
 * given as a list of points.
 */
#include "game/economy/LevelingSystem.h"
#include "engine/core/AssetDatabase.h"
#include "engine/core/PlayerPrefs.h"
#include "engine/testing/World.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

using Vantor::LevelingSystem::LevelingSystem;

namespace {
struct LevelingSystemTest : ::testing::Test {
    engine::testing::World world;
    LevelingSystem* leveling = nullptr;
    void SetUp() override {
        engine::AssetDatabase::Clear();
        leveling = engine::AssetDatabase::Create<LevelingSystem>("Fighter");
        leveling->prefKey = "Fighter";
        leveling->maxLevelNumber = 10;
        leveling->maxMultiplier = 2;
        leveling->prestigeMultiplier = 0.5f;
        // A straight line from 0 to 1, so curve(p) is simply p and the expected numbers can be
        // worked out by hand.
        leveling->upgradeGrowthCurve = engine::AnimationCurve::Linear(0, 0, 1, 1);
    }
    void TearDown() override { engine::AssetDatabase::Clear(); }
};
} // namespace

TEST_F(LevelingSystemTest, TheMultiplierFollowsTheCurveAndEachPrestigeAddsItsStep) {
    EXPECT_FLOAT_EQ(leveling->GetUpgradeMultiplier(), 0) << "a fresh install is level 0";
    leveling->SetLevelNumber(5);
    EXPECT_FLOAT_EQ(leveling->GetUpgradeMultiplier(), 1) << "2 × curve(0.5)";
    leveling->SetLevelNumber(10);
    EXPECT_TRUE(leveling->CanPrestige());
    EXPECT_FALSE(leveling->CanLevelUp());
    leveling->Prestige();
    // A prestige puts the level back to 0 and counts one up, so the multiplier falls from 2 to 1
    // until new levels are gained.
    EXPECT_EQ(leveling->LevelNumber(), 0);
    EXPECT_EQ(leveling->PrestigeNumber(), 1);
    EXPECT_FLOAT_EQ(leveling->GetUpgradeMultiplier(), 2 * (0.5f + 0)) << "2 × (0.5 + curve(0))";
    leveling->SetLevelNumber(25);
    // Level 25 of 10 still counts as p = 1, so the result is 2 × 1.5 = 3.
    EXPECT_FLOAT_EQ(leveling->GetUpgradeMultiplier(), 2 * (0.5f + 1)) << "above the cap p stays 1";
}

TEST_F(LevelingSystemTest, ValuesAreStoredAtOnceAndPrestigeRaisesLevelThenPrestige) {
    // Both listeners write to one list, which makes the order between the two events visible, not
    // just their values.
    std::vector<std::pair<std::string, int>> events;
    leveling->LevelNumberChangedEvent.Add([&](int v) { events.emplace_back("level", v); });
    leveling->PrestigeNumberChangedEvent.Add([&](int v) { events.emplace_back("prestige", v); });
    leveling->SetLevelNumber(4);
    // The preference key is prefKey followed by the name of the number, so two assets with the
    // same prefKey would share their progress.
    EXPECT_EQ(engine::PlayerPrefs::GetInt("FighterLevelNumber"), 4);
    leveling->Prestige(); // no cap check
    EXPECT_EQ(engine::PlayerPrefs::GetInt("FighterPrestigeNumber"), 1);
    EXPECT_EQ(events,
              (std::vector<std::pair<std::string, int>>{{"level", 4}, {"level", 0}, {"prestige", 1}}));
}

TEST_F(LevelingSystemTest, DataGivesTheCurveAsStraightSegmentsAndRejectsBadPoints) {
    // This drops the fixture's asset as well, so leveling must not be used in the rest of the
    // test.
    engine::AssetDatabase::Clear();
    auto ok = engine::AssetDatabase::LoadFromStrings(
        {{"Leveling.json", R"({"type": "LevelingSystem", "name": "L", "prefKey": "L", "maxLevelNumber": 4,
             "maxMultiplier": 1, "upgradeGrowthCurve": [[0, 1], [0.5, 2], [1, 4]]})"}});
    ASSERT_TRUE(ok.ok()) << ok.error();
    auto* loaded = engine::AssetDatabase::Find<LevelingSystem>("L");
    ASSERT_NE(loaded, nullptr);
    // 0.25 lies halfway between the points at 0 and 0.5, so the result is halfway between 1 and 2.
    // In the same way 0.75 gives 3, midway between 2 and 4; a smoothed curve could miss these
    // values.
    EXPECT_FLOAT_EQ(loaded->upgradeGrowthCurve(0.25f), 1.5f);
    EXPECT_FLOAT_EQ(loaded->upgradeGrowthCurve(0.75f), 3.0f);

    engine::AssetDatabase::Clear();
    // A point is a pair of position and value, so three numbers must make the load fail.
    auto bad = engine::AssetDatabase::LoadFromStrings(
        {{"Bad.json", R"({"type": "LevelingSystem", "name": "B", "upgradeGrowthCurve": [[0, 1, 2]]})"}});
    EXPECT_FALSE(bad.ok());
    // The message has to name the field, so that whoever edits the data can find the mistake.
    EXPECT_NE(bad.error().find("upgradeGrowthCurve"), std::string::npos) << bad.error();
}
