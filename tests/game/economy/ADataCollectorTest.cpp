/*
 * Checks counters that keep two totals: a lifetime one stored in PlayerPrefs and a per-run one
 * that Reset clears. AddValue raises both and notifies a listener for each. The fixture tests
 * create the counter assets by hand and, for the end of a run, let an ADataManager reset them when
 * it is destroyed. The last test writes totals to a store file first and then loads the game's own
 * assets on top of it.
 */
#include "game/economy/ADataCollector.h"
#include "content/GameContent.h"
#include "engine/core/AssetDatabase.h"
#include "engine/core/GameObject.h"
#include "engine/core/PlayerPrefs.h"
#include "engine/core/Runtime.h"
#include "engine/testing/World.h"
#include "game/economy/ADataManager.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <unistd.h>
#include <vector>

using ::testing::ElementsAre;

namespace {

struct ADataCollectorTest : ::testing::Test {
    engine::testing::World world;
    KillCounter* kills = nullptr;
    // Each notification appends the value it carried, so the contents show the running totals and
    // the length shows how often listeners were called.
    std::vector<float> lifetime, perRun;

    void SetUp() override {
        // The asset database is shared by the whole process, so assets from an earlier test must
        // go before new ones take their names.
        engine::AssetDatabase::Clear();
        kills = engine::AssetDatabase::Create<KillCounter>("KillCounter");
        kills->prefKey = "KillCounter";
        kills->ValueChangedEvent.Add([this](float v) { lifetime.push_back(v); });
        kills->LocalValueChangedEvent.Add([this](float v) { perRun.push_back(v); });
    }
    void TearDown() override {
        // Objects go before assets, because a manager resets its counters while being destroyed
        // and needs them to exist still.
        world.runtime().DestroyAll();
        engine::AssetDatabase::Clear();
    }
};

TEST_F(ADataCollectorTest, AddValueGrowsBothTotalsAndTellsBothListeners) {
    for (int i = 0; i < 3; ++i)
        kills->AddValue(1);
    EXPECT_FLOAT_EQ(kills->LocalValue(), 3);
    EXPECT_FLOAT_EQ(kills->Value(), 3);
    EXPECT_FLOAT_EQ(engine::PlayerPrefs::GetFloat("KillCounter", 0), 3) << "stored at once";
    EXPECT_THAT(lifetime, ElementsAre(1, 2, 3));
    EXPECT_THAT(perRun, ElementsAre(1, 2, 3));

    // Reset clears only the per-run total; writing either total directly tells nobody.
    kills->Reset();
    EXPECT_FLOAT_EQ(kills->LocalValue(), 0);
    EXPECT_FLOAT_EQ(kills->Value(), 3);
    kills->SetValue(10);
    kills->SetLocalValue(4);
    EXPECT_FLOAT_EQ(kills->Value(), 10);
    EXPECT_EQ(lifetime.size(), 3u);
    EXPECT_EQ(perRun.size(), 3u);
}

TEST_F(ADataCollectorTest, TheManagerClearsThePerRunKillsAndHostagesButNotTheLosses) {
    auto* hostages = engine::AssetDatabase::Create<HostageRescuedCounter>("HostageRescuedCounter");
    hostages->prefKey = "HostageRescuedCounter";
    auto* losses = engine::AssetDatabase::Create<LoseCounter>("LoseCounter");
    losses->prefKey = "LoseCounter";
    ADataManager* manager = nullptr;
    {
        engine::BuildScope scope;
        manager = engine::GameObject::Create("ADataManager")->AddComponent<ADataManager>();
        manager->killCounter = kills;
        manager->hostageRescuedCounter = hostages;
        manager->loseCounter = losses;
    }
    EXPECT_EQ(ADataManager::Instance(), manager);
    kills->AddValue(2);
    hostages->AddValue(1);
    losses->AddValue(1);
    // Destroying the manager stands for the end of a run and is what triggers the reset. The
    // losses keep their per-run 1 because the manager leaves that counter alone.
    world.runtime().DestroyAll();
    EXPECT_FLOAT_EQ(kills->LocalValue(), 0);
    EXPECT_FLOAT_EQ(hostages->LocalValue(), 0);
    EXPECT_FLOAT_EQ(losses->LocalValue(), 1);
    EXPECT_FLOAT_EQ(kills->Value(), 2) << "lifetime totals stay";
    EXPECT_EQ(ADataManager::Instance(), nullptr);
}

// Totals that the build before the counters became data assets wrote (as floats, under these keys)
// carry over into the game's own counter assets.
TEST(ADataCollectorStore, TotalsStoredBeforeCarryOver) {
    engine::testing::World world;
    // The process id keeps test processes running side by side from sharing a file.
    const std::filesystem::path file =
        std::filesystem::temp_directory_path() / ("hb-counters-" + std::to_string(::getpid()) + ".sqlite3");
    std::filesystem::remove(file);
    ASSERT_TRUE(engine::PlayerPrefs::Open(file.string()));
    engine::PlayerPrefs::SetFloat("LoseCounter", 2);
    engine::PlayerPrefs::SetFloat("KillCounter", 41);
    // Closing and reopening makes the totals come from the file rather than from anything held in
    // memory.
    engine::PlayerPrefs::Close();

    ASSERT_TRUE(engine::PlayerPrefs::Open(file.string()));
    const auto loaded = content::LoadGameData();
    ASSERT_TRUE(loaded.ok()) << loaded.error();
    auto* losses = engine::AssetDatabase::Find<LoseCounter>("LoseCounter");
    auto* kills = engine::AssetDatabase::Find<KillCounter>("KillCounter");
    ASSERT_NE(losses, nullptr);
    ASSERT_NE(kills, nullptr);
    EXPECT_FLOAT_EQ(losses->Value(), 2);
    EXPECT_FLOAT_EQ(kills->Value(), 41);
    losses->AddValue(1);
    // The added loss builds on the stored 2 and goes back under the same key, giving 3.
    EXPECT_FLOAT_EQ(engine::PlayerPrefs::GetFloat("LoseCounter", 0), 3);
    // The store is closed before its file is removed.
    engine::PlayerPrefs::Close();
    engine::AssetDatabase::Clear();
    std::filesystem::remove(file);
}

} // namespace
