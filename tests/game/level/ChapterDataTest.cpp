/*
 * Checks that a chapter's win count and reward claims live in PlayerPrefs, and that a chapter's
 * enemy list is resolved from JSON by template name. The asset database and the prefab registry
 * are reached through static calls rather than through the World, so what a test puts there is
 * cleared or unregistered again. The order matters in the reward test: the store is closed before
 * a second World opens the same file.
 */
#include "game/level/ChapterData.h"
#include "engine/core/AssetDatabase.h"
#include "engine/core/GameObject.h"
#include "engine/core/NamedRegistry.h"
#include "engine/core/PlayerPrefs.h"
#include "engine/core/Prefab.h"
#include "engine/testing/World.h"
#include "game/economy/AResource.h"
#include "game/enemies/Enemy.h"
#include "game/level/ChapterReward.h"

#include <gtest/gtest.h>

using engine::PlayerPrefs;

// The key is "WinCount" followed by chapterName, not the asset's name "Chapter1". Renaming a
// chapter therefore makes its count read 0 again.
TEST(ChapterData, WinCountLivesUnderTheChapterNameAndARenameStartsAgain) {
    engine::testing::World world;
    engine::AssetDatabase::Clear();
    auto* chapter = engine::AssetDatabase::Create<ChapterData>("Chapter1");
    chapter->chapterName = "Rooftops";
    EXPECT_EQ(chapter->WinCount(), 0);
    chapter->SetWinCount(chapter->WinCount() + 1);
    // The default of -1 tells a missing key apart from a stored count.
    EXPECT_EQ(PlayerPrefs::GetInt("WinCountRooftops", -1), 1);
    chapter->chapterName = "Basement";
    EXPECT_EQ(chapter->WinCount(), 0);
    engine::AssetDatabase::Clear();
}

TEST(ChapterData, ClaimingAResourceRewardPaysOnceAndStaysClaimedAfterARestart) {
    const std::string path = ::testing::TempDir() + "chapter_reward_prefs.sqlite3";
    // A file left by an interrupted run could already hold the claim, and CanClaim would then
    // start out false.
    std::remove(path.c_str());
    {
        engine::testing::World world;
        ASSERT_TRUE(PlayerPrefs::Open(path));
        auto* meat = engine::AssetDatabase::Create<MeatAResource>("Meat");
        meat->prefKey = "Meat";
        auto* reward = engine::GameObject::Create("step")->AddComponent<ResourceChapterReward>();
        reward->prefsKey = "Chapter1Reward1";
        reward->rewardValue = 50;
        reward->targetResource = meat;
        EXPECT_TRUE(reward->CanClaim());
        reward->ClaimReward(nullptr);
        // The claim mark is set by this separate call after the payment. It ends up as 0 under
        // prefsKey, which the second World reads back.
        reward->SetCanClaim(false);
        EXPECT_EQ(meat->Value(), 50);
        PlayerPrefs::Close();
        engine::AssetDatabase::Clear();
    }
    engine::testing::World world;
    ASSERT_TRUE(PlayerPrefs::Open(path));
    // The default of 1 means "still claimable", so a mark that was never written would fail here.
    EXPECT_EQ(PlayerPrefs::GetInt("Chapter1Reward1", 1), 0);
    EXPECT_EQ(PlayerPrefs::GetFloat("Meat", 0), 50);
    PlayerPrefs::Close();
    std::remove(path.c_str());
}

TEST(ChapterData, EnemyKindsAreReadByTemplateNameAndAnUnknownNameIsNamedInTheError) {
    engine::testing::World world;
    engine::AssetDatabase::Clear();
    const engine::Prefab<Enemy> sniper("TestSniper",
                                       [] { return engine::GameObject::Create("S")->AddComponent<Enemy>(); });
    // The registry keeps a pointer to the local prefab, so the entry has to be unregistered before
    // this function returns.
    engine::NamedRegistry<engine::Prefab<Enemy>>::Register("TestSniper",
                                                           const_cast<engine::Prefab<Enemy>*>(&sniper));
    auto ok = engine::AssetDatabase::LoadFromString(
        R"({"type": "ChapterData", "name": "C2", "chapterName": "Two", "enemyKinds": ["TestSniper", "TestSniper"]})",
        "C2.json");
    ASSERT_TRUE(ok.ok()) << ok.error();
    auto* chapter = engine::AssetDatabase::Find<ChapterData>("C2");
    ASSERT_NE(chapter, nullptr);
    EXPECT_EQ(chapter->enemyKinds.size(), 2u);
    // The list holds the registered template itself, and a name given twice yields two entries.
    EXPECT_EQ(chapter->enemyKinds[0], &sniper);
    auto* plain = engine::AssetDatabase::LoadFromString(
                      R"({"type": "ChapterData", "name": "C1", "chapterName": "One"})", "C1.json")
                          .ok()
                      ? engine::AssetDatabase::Find<ChapterData>("C1")
                      : nullptr;
    ASSERT_NE(plain, nullptr);
    EXPECT_TRUE(plain->enemyKinds.empty()) << "absent: the floors' own mix";
    auto bad = engine::AssetDatabase::LoadFromString(
        R"({"type": "ChapterData", "name": "C3", "chapterName": "Three", "enemyKinds": ["Ninja"]})",
        "C3.json");
    EXPECT_FALSE(bad.ok());
    // The error has to name both the file and the unknown kind, so that a typing mistake in the
    // data can be found.
    EXPECT_NE(bad.error().find("C3.json"), std::string::npos) << bad.error();
    EXPECT_NE(bad.error().find("Ninja"), std::string::npos) << bad.error();
    engine::NamedRegistry<engine::Prefab<Enemy>>::Unregister("TestSniper");
    engine::AssetDatabase::Clear();
}
