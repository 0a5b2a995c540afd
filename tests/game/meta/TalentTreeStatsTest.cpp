/*
 * Checks that talent levels saved in the preference store turn into bonuses, and that a player's
 * stats pick those bonuses up. A fixture empties the asset database around a test and makes one
 * talent asset whose key prefix is Tree. The tests raise levels through the setters or write the
 * store directly, then read the bonus back, so key, level and bonus are checked as one path. The
 * last test builds the same two asset types from JSON and looks at the error for a wrong field.
 */
#include "game/meta/TalentTreeStats.h"
#include "engine/core/AssetDatabase.h"
#include "engine/core/PlayerPrefs.h"
#include "engine/testing/World.h"
#include "game/player/PlayerStats.h"

#include <gtest/gtest.h>

namespace {
struct TalentStatsTest : ::testing::Test {
    engine::testing::World world;
    TalentTreeStats* talents = nullptr;
    void SetUp() override {
        engine::AssetDatabase::Clear();
        talents = engine::AssetDatabase::Create<TalentTreeStats>("Talents");
        talents->prefKey = "Tree";
    }
    void TearDown() override { engine::AssetDatabase::Clear(); }
};
} // namespace

TEST_F(TalentStatsTest, FreshInstallGivesNoBonusAndABoosterOfOne) {
    EXPECT_EQ(talents->HealthLevel(), 0);
    EXPECT_FLOAT_EQ(talents->Health(), 0);
    EXPECT_FLOAT_EQ(talents->Damage(), 0);
    EXPECT_FLOAT_EQ(talents->CoinBooster(), 1);
}

TEST_F(TalentStatsTest, LevelsLiveInTheStoreUnderThePrefixAndAreReadAnewEachTime) {
    talents->SetDamageLevel(talents->DamageLevel() + 1);
    talents->SetDamageLevel(talents->DamageLevel() + 1);
    // Two levels at the default 2.5 give 5.
    EXPECT_FLOAT_EQ(talents->Damage(), 5);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("TreeDamage", -1), 2);

    // A change made behind the asset's back is seen by the next read.
    engine::PlayerPrefs::SetInt("TreeHealth", 3);
    engine::PlayerPrefs::SetInt("TreeCoinBooster", 5);
    // Three levels at 5 each give 15, although no setter was called on the asset.
    EXPECT_FLOAT_EQ(talents->Health(), 15);
    EXPECT_FLOAT_EQ(talents->CoinBooster(), 0.01f * 5.0f + 1.0f);
    EXPECT_NEAR(talents->CoinBooster(), 1.05f, 1e-6f);
}

TEST_F(TalentStatsTest, PlayerStatsAddTheTalentBonusOnEveryRead) {
    auto* stats = engine::AssetDatabase::Create<PlayerStats>("Stats");
    stats->talentTreeStats = talents;
    EXPECT_FLOAT_EQ(stats->Health(), 100);
    EXPECT_FLOAT_EQ(stats->Damage(), 10);
    talents->SetDamageLevel(1);
    talents->SetHealthLevel(4);
    // One damage level adds 2.5 to the base 10, and four health levels add 20 to the base 100.
    EXPECT_FLOAT_EQ(stats->Damage(), 12.5f);
    EXPECT_FLOAT_EQ(stats->Health(), 120);

    stats->talentTreeStats = nullptr; // stats without a talent asset use the base values
    EXPECT_FLOAT_EQ(stats->Damage(), 10);
}

TEST_F(TalentStatsTest, AssetsReadTheirFieldsAndNameTheFieldOfBadData) {
    auto ok = engine::AssetDatabase::LoadFromStrings({
        {"meta/Tree.json",
         R"({"type": "TalentTreeStats", "name": "Tree2", "prefKey": "T2", "damagePerLevel": 4})"},
        {"player/Stats.json",
         R"({"type": "PlayerStats", "name": "Stats2", "baseHealth": 80, "talentTreeStats": "Tree2"})"},
    });
    ASSERT_TRUE(ok.ok()) << ok.error();
    auto* stats = engine::AssetDatabase::Find<PlayerStats>("Stats2");
    ASSERT_NE(stats, nullptr);
    ASSERT_NE(stats->talentTreeStats, nullptr);
    EXPECT_EQ(stats->talentTreeStats->prefKey, "T2");
    stats->talentTreeStats->SetDamageLevel(2);
    // Base damage keeps its default 10 and gains two levels at the loaded 4, so 18; health has no
    // saved level under T2 and stays at 80.
    EXPECT_FLOAT_EQ(stats->Damage(), 18);
    EXPECT_FLOAT_EQ(stats->Health(), 80);

    auto bad = engine::AssetDatabase::LoadFromString(
        R"({"type": "PlayerStats", "name": "Broken", "baseDamage": "lots"})", "player/Broken.json");
    EXPECT_FALSE(bad.ok());
    EXPECT_NE(bad.error().find("Broken.json"), std::string::npos) << bad.error();
    EXPECT_NE(bad.error().find("baseDamage"), std::string::npos) << bad.error();
}
