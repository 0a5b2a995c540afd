#include "game/level/ChapterData.h"
#include "engine/core/AssetDatabase.h"
#include "engine/core/GameObject.h"
#include "engine/core/PlayerPrefs.h"
#include "engine/testing/World.h"
#include "game/economy/AResource.h"
#include "game/level/ChapterReward.h"

#include <gtest/gtest.h>

using engine::PlayerPrefs;

TEST(ChapterData, WinCountLivesUnderTheChapterNameAndARenameStartsAgain) {
    engine::testing::World world;
    engine::AssetDatabase::Clear();
    auto* chapter = engine::AssetDatabase::Create<ChapterData>("Chapter1");
    chapter->chapterName = "Rooftops";
    EXPECT_EQ(chapter->WinCount(), 0);
    chapter->SetWinCount(chapter->WinCount() + 1);
    EXPECT_EQ(PlayerPrefs::GetInt("WinCountRooftops", -1), 1);
    chapter->chapterName = "Basement";
    EXPECT_EQ(chapter->WinCount(), 0);
    engine::AssetDatabase::Clear();
}

TEST(ChapterData, ClaimingAResourceRewardPaysOnceAndStaysClaimedAfterARestart) {
    const std::string path = ::testing::TempDir() + "chapter_reward_prefs.sqlite3";
    std::remove(path.c_str());
    {
        engine::testing::World world;
        PlayerPrefs::Open(path);
        auto* meat = engine::AssetDatabase::Create<MeatAResource>("Meat");
        meat->prefKey = "Meat";
        auto* reward = engine::GameObject::Create("step")->AddComponent<ResourceChapterReward>();
        reward->prefsKey = "Chapter1Reward1";
        reward->rewardValue = 50;
        reward->targetResource = meat;
        EXPECT_TRUE(reward->CanClaim());
        reward->ClaimReward(nullptr);
        reward->SetCanClaim(false);
        EXPECT_EQ(meat->Value(), 50);
        PlayerPrefs::Close();
        engine::AssetDatabase::Clear();
    }
    engine::testing::World world;
    PlayerPrefs::Open(path);
    EXPECT_EQ(PlayerPrefs::GetInt("Chapter1Reward1", 1), 0);
    EXPECT_EQ(PlayerPrefs::GetFloat("Meat", 0), 50);
    PlayerPrefs::Close();
    std::remove(path.c_str());
}
