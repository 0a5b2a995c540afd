/*
 * Checks producers that earn over elapsed time: a saved start time and a fixed duration give the
 * share produced, which sets the timer, the bar and what a claim pays. The fixture replaces the
 * clock with a fake one, so tests move time by hand, refresh with UpdateUI and read exact results.
 * Producer builds the base kind, which keeps its upgrade balance in memory; CoinProducer adds
 * coins, a reward and a chapter lock. The last test covers the panel that starts the clocks and
 * plays the open and close clips.
 */
#include "game/meta/VaultResourceManager.h"
#include "engine/animation/Animation.h"
#include "engine/core/AssetDatabase.h"
#include "engine/core/Clock.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/PlayerPrefs.h"
#include "engine/testing/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "game/economy/AResource.h"
#include "game/economy/AReward.h"
#include "game/economy/ARewardUI.h"
#include "game/level/ChapterData.h"
#include "game/meta/ResourceVaultProducer.h"
#include "game/meta/VaultManager.h"

#include <gtest/gtest.h>

#include <memory>

using engine::Clock;
using engine::DateTime;
using engine::PlayerPrefs;

namespace {
struct VaultFixture : ::testing::Test {
    engine::testing::World world;
    engine::Sprite claimOn, claimOff, upgradeOn, upgradeOff, coinIcon;
    CoinAResource* coins = nullptr;
    LevelAResource* level = nullptr;
    AResourceAReward* pay = nullptr;
    ChapterData* chapter1 = nullptr;
    ChapterData* chapter2 = nullptr;
    // A full hour, so expected times can be read off directly: 360 seconds later is 9:06:00.
    const DateTime start{2026, 12, 1, 9, 0, 0};

    void SetUp() override {
        engine::AssetDatabase::Clear();
        coins = engine::AssetDatabase::Create<CoinAResource>("Coins");
        coins->prefKey = "Coins";
        coins->resourceSprite = &coinIcon;
        level = engine::AssetDatabase::Create<LevelAResource>("Level");
        level->prefKey = "Level";
        pay = engine::AssetDatabase::Create<AResourceAReward>("VaultCoins");
        pay->resource = coins;
        chapter1 = engine::AssetDatabase::Create<ChapterData>("Chapter1");
        chapter1->chapterIndex = 1;
        chapter2 = engine::AssetDatabase::Create<ChapterData>("Chapter2");
        chapter2->chapterIndex = 2;
        Clock::SetFake(start);
    }
    void TearDown() override {
        // Objects go before the assets they point to.
        world.runtime().DestroyAll();
        engine::AssetDatabase::Clear();
    }

    // The scope holds enabling back until the return, when the fields are set. The start time is
    // therefore saved under the prefKey given here and not under an unset one.
    template <typename T = VaultResourceManager> T* Producer() {
        engine::BuildScope scope;
        auto* go = engine::GameObject::Create("Producer");
        auto* p = go->AddComponent<T>();
        p->prefKey = "VaultCoins";
        // A tenth of this, 360 seconds, is the least time before a claim.
        p->fullDuration = 3600;
        // This table and the costs are indexed by level; level 2 is the last, so its cost of 0 is
        // shown but not charged.
        p->maxProduceValue = {100, 250, 600};
        p->upgradeCosts = {50, 200, 0};
        p->activeClaimButton = &claimOn;
        p->inactiveClaimButton = &claimOff;
        p->activeUpgradeButton = &upgradeOn;
        p->inactiveUpgradeButton = &upgradeOff;
        auto text = [&](const char* name) {
            return engine::GameObject::Create(name, go->transform())->AddComponent<engine::Text>();
        };
        p->txtRemainedTimer = text("Timer");
        p->txtCurrentValue = text("Current");
        p->txtMaxValue = text("Max");
        p->txtUnlockLevel = text("Unlock");
        p->txtUpgradeCost = text("Cost");
        p->progressBar = engine::GameObject::Create("Bar", go->transform())->AddComponent<engine::Image>();
        p->imgClaimButton =
            engine::GameObject::Create("Claim", go->transform())->AddComponent<engine::Image>();
        p->imgUpgradeButton =
            engine::GameObject::Create("Up", go->transform())->AddComponent<engine::Image>();
        p->lockedContent = engine::GameObject::Create("Locked", go->transform());
        p->unlockedLevel = 2;
        return p;
    }
    ResourceVaultProducer* CoinProducer() {
        // The producer is already enabled when this call returns, so the fields that follow arrive
        // later, and tests call UpdateUI before reading texts that depend on them.
        auto* p = Producer<ResourceVaultProducer>();
        p->reward = pay;
        p->upgradeResource = coins;
        p->chapterResource = level;
        // The level resource counts from 0 and picks the chapter from this list: 0 is chapter 1,
        // and 1 is chapter 2, which meets the unlockedLevel of 2.
        p->chaptersData = {chapter1, chapter2};
        auto* preview = engine::GameObject::Create("Preview", p->transform())->AddComponent<ARewardUI>();
        preview->txtReward =
            engine::GameObject::Create("Amount", preview->transform())->AddComponent<engine::Text>();
        preview->icon =
            engine::GameObject::Create("Icon", preview->transform())->AddComponent<engine::Image>();
        p->claimPreview = preview;
        return p;
    }
};
using VaultResourceManagerTest = VaultFixture;
using ResourceVaultProducerTest = VaultFixture;
using VaultManagerTest = VaultFixture;
} // namespace

TEST_F(VaultResourceManagerTest, ATenthOfTheDurationMakesItClaimableAndAClaimRestartsTheClock) {
    VaultResourceManager* p = Producer();
    EXPECT_EQ(PlayerPrefs::GetString("VaultCoins", ""), "12/1/2026 9:00:00 AM")
        << "enabling starts the clock";
    // One second short of the 360 needed.
    Clock::Advance(359);
    p->UpdateUI();
    EXPECT_FALSE(p->CanCollect());
    EXPECT_EQ(p->imgClaimButton->sprite, &claimOff);
    p->Claim();
    EXPECT_EQ(PlayerPrefs::GetString("VaultCoins", ""), "12/1/2026 9:00:00 AM") << "refused: clock kept";
    Clock::Advance(1);
    p->UpdateUI();
    EXPECT_TRUE(p->CanCollect());
    EXPECT_EQ(p->imgClaimButton->sprite, &claimOn);
    // 360 of 3600 seconds at a maximum of 100 gives 10.
    EXPECT_EQ(p->txtCurrentValue->text(), "10");
    EXPECT_FLOAT_EQ(p->progressBar->fillAmount(), 0.1f);
    p->Claim();
    // The new start is the moment of the claim, and the button turns inactive without a further
    // UpdateUI.
    EXPECT_EQ(PlayerPrefs::GetString("VaultCoins", ""), "12/1/2026 9:06:00 AM");
    EXPECT_EQ(p->imgClaimButton->sprite, &claimOff);
}

TEST_F(VaultResourceManagerTest, TimerTextCountsDownThenReadsFullyComplete) {
    // 200 is 3 * 60 + 20, and 3903 is 3600 + 5 * 60 + 3; the hours stay in the text even at 0.
    EXPECT_EQ(VaultResourceManager::FormatRemained(200), "0h 3m 20s remained");
    EXPECT_EQ(VaultResourceManager::FormatRemained(3903), "1h 5m 3s remained");
    VaultResourceManager* p = Producer();
    Clock::Advance(3400);
    p->UpdateUI();
    EXPECT_EQ(p->txtRemainedTimer->text(), "0h 3m 20s remained");
    Clock::Advance(200);
    p->UpdateUI();
    EXPECT_EQ(p->txtRemainedTimer->text(), "fully complete");
    EXPECT_FLOAT_EQ(p->progressBar->fillAmount(), 1.0f);
    // A day past full: elapsed time is held at the duration of 3600 and the flag reports full.
    Clock::Advance(86400);
    bool full = false;
    EXPECT_FLOAT_EQ(p->CurrentDuration(full), 3600.0f) << "never more than full";
    EXPECT_TRUE(full);
    EXPECT_EQ(p->txtMaxValue->text(), "100");
}

TEST_F(VaultResourceManagerTest, ThreeLevelsUpgradeWithTheBalanceAndTheLastHidesTheCost) {
    VaultResourceManager* p = Producer();
    p->UpdateUI();
    EXPECT_EQ(p->imgUpgradeButton->sprite, &upgradeOff);
    p->Upgrade();
    EXPECT_EQ(p->Level(), 0) << "the in-memory balance starts at 0";
    p->SetUpgradeCurrency(300);
    p->UpdateUI();
    EXPECT_EQ(p->txtUpgradeCost->text(), "50");
    EXPECT_EQ(p->imgUpgradeButton->sprite, &upgradeOn);
    p->Upgrade();
    EXPECT_EQ(p->Level(), 1);
    // 300 - 50 leaves 250, and the next step at 200 leaves 50. Upgrade refreshes the texts itself,
    // so no UpdateUI is needed in between.
    EXPECT_EQ(p->UpgradeCurrency(), 250);
    EXPECT_EQ(p->txtMaxValue->text(), "250");
    p->Upgrade();
    EXPECT_EQ(p->Level(), 2);
    EXPECT_EQ(p->UpgradeCurrency(), 50);
    EXPECT_FALSE(p->txtUpgradeCost->gameObject()->activeSelf());
    EXPECT_EQ(p->imgUpgradeButton->sprite, &upgradeOff);
    // Enough for either cost, so only the level limit can refuse.
    p->SetUpgradeCurrency(1000);
    p->Upgrade();
    EXPECT_EQ(p->Level(), 2) << "the last level goes no further";

    PlayerPrefs::SetInt("VaultCoinsLevel", 9); // beyond the tables: their last entries
    p->UpdateUI();
    EXPECT_EQ(p->txtMaxValue->text(), "600");
    EXPECT_EQ(p->txtUpgradeCost->text(), "0");
}

TEST_F(VaultResourceManagerTest, ClockSetBackReadsNegativeUntilItPassesTheStartPlusATenth) {
    VaultResourceManager* p = Producer();
    Clock::SetFake(start.AddSeconds(-600));
    p->UpdateUI();
    EXPECT_FALSE(p->CanCollect());
    EXPECT_FLOAT_EQ(p->progressBar->fillAmount(), 0.0f) << "a negative fill shows empty";
    // Elapsed time is -600 here, so 3600 + 600 = 4200 seconds remain.
    EXPECT_EQ(p->txtRemainedTimer->text(), "1h 10m 0s remained");
    // Setting the clock back leaves the saved start alone, so a claim still opens 360 seconds
    // after it.
    Clock::SetFake(start.AddSeconds(359));
    EXPECT_FALSE(p->CanCollect());
    Clock::SetFake(start.AddSeconds(360));
    EXPECT_TRUE(p->CanCollect());
}

TEST_F(VaultResourceManagerTest, AnUnreadableStartTimeLogsOnceAndRestartsTheClock) {
    // Stored before the producer exists, because enabling reads it; the capture starts early for
    // the same reason.
    PlayerPrefs::SetString("VaultCoins", "2026.12.01 09:00");
    engine::Debug::Capture capture;
    VaultResourceManager* p = Producer();
    p->UpdateUI();
    int lines = 0;
    for (const auto& e : capture.Entries())
        if (e.message.find("unreadable start time") != std::string::npos) ++lines;
    // The restart replaces the bad text, so the UpdateUI after enabling finds a readable time and
    // logs nothing.
    EXPECT_EQ(lines, 1);
    EXPECT_EQ(PlayerPrefs::GetString("VaultCoins", ""), "12/1/2026 9:00:00 AM");
    EXPECT_EQ(p->txtCurrentValue->text(), "0");
}

TEST_F(ResourceVaultProducerTest, LockedUntilTheChapterThenPaysWhatItProducedRoundedDown) {
    ResourceVaultProducer* p = CoinProducer();
    p->UpdateUI();
    EXPECT_FALSE(p->IsUnlocked());
    EXPECT_TRUE(p->lockedContent->activeSelf());
    EXPECT_EQ(p->txtUnlockLevel->text(), "Reach <color=red>level 2</color> to unlock");
    // Two hours would fill an unlocked producer, but under the lock they bring nothing, because
    // reading the duration moves the start to the present.
    Clock::Advance(7200);
    bool full = false;
    EXPECT_EQ(p->CurrentDuration(full), 0.0f) << "a locked producer keeps restarting its clock";
    p->Claim();
    EXPECT_EQ(coins->Value(), 0);

    level->SetValue(1); // the second chapter
    EXPECT_TRUE(p->IsUnlocked());
    // These seconds count from the last restart under the lock, not from the two hours before it.
    Clock::Advance(1000); // 1000 of 3600 s at 100: 27.7
    p->UpdateUI();
    EXPECT_EQ(p->claimPreview->txtReward->text(), "x27") << "what a claim pays, rounded down";
    EXPECT_EQ(p->claimPreview->icon->sprite, &coinIcon);
    p->Claim();
    EXPECT_EQ(coins->Value(), 27);
    EXPECT_EQ(PlayerPrefs::GetString("VaultCoins", ""), Clock::Now().ToString());

    // Upgrades are bought with the coins.
    coins->SetValue(120);
    p->Upgrade();
    EXPECT_EQ(p->Level(), 1);
    // The first step costs 50, and 120 - 50 leaves 70.
    EXPECT_EQ(coins->Value(), 70);
}

TEST_F(ResourceVaultProducerTest, ClockSetBackNeverPaysANegativeAmount) {
    ResourceVaultProducer* p = CoinProducer();
    level->SetValue(1);
    // Saves the present as the start, so after the clock goes back elapsed time is two hours
    // negative; the amount is held at 0 and the balance stays at 10.
    p->SaveTime();
    coins->SetValue(10);
    Clock::Advance(-7200);
    p->Claim();
    EXPECT_EQ(p->ClaimableAmount(), 0);
    EXPECT_EQ(coins->Value(), 10);
}

TEST_F(VaultManagerTest, StartsEveryClockAtTheFirstVisitAndClosingTwicePlaysTheClipOnce) {
    auto* go = world.Create("Vault");
    auto* content = world.Create("Content", go->transform());
    auto* anim = go->AddComponent<engine::Animation>();
    anim->playAutomatically = false;
    anim->AddClip(std::make_shared<engine::AnimationClip>("PanelOpen", engine::WrapMode::Once, 0.3f));
    anim->AddClip(std::make_shared<engine::AnimationClip>("PanelClose", engine::WrapMode::Once, 0.4f));
    auto* vault = go->AddComponent<VaultManager>();
    vault->anim = anim;
    vault->content = content;
    VaultResourceManager* p = Producer();
    // Enabling has already saved a start time, so the producer is switched off and its key
    // deleted. The key found after the frame then comes from the vault, which also shows that it
    // starts inactive producers.
    p->gameObject()->SetActive(false);
    PlayerPrefs::DeleteKey("VaultCoins");
    vault->resourceManagers = {p};
    world.Step();
    EXPECT_TRUE(PlayerPrefs::HasKey("VaultCoins"));

    vault->HidePanel();
    EXPECT_TRUE(anim->IsPlaying("PanelClose"));
    // Half way into the 0.4 second close clip; the 0.3 seconds stepped later carry it past the
    // end, when the content is hidden.
    world.StepSeconds(0.2f);
    const float t = anim->GetTime("PanelClose");
    vault->HidePanel();
    EXPECT_TRUE(vault->IsClosing());
    EXPECT_EQ(vault->RunningRoutineCount(), 1) << "one closing sequence";
    EXPECT_FLOAT_EQ(anim->GetTime("PanelClose"), t) << "the second close does not restart the clip";
    world.StepSeconds(0.3f);
    EXPECT_FALSE(content->activeSelf());
    EXPECT_FALSE(vault->IsClosing());

    vault->ShowPanel();
    EXPECT_TRUE(content->activeSelf());
    EXPECT_TRUE(anim->IsPlaying("PanelOpen"));
}
