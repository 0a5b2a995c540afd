/*
 * Follows a challenge from its stored amount and level, through claiming and paying, to the cards
 * and step rows that show it. ChallengeData holds the state and writes it to PlayerPrefs, while
 * the widgets read from it and pass taps on to it. The fixture builds one challenge with three
 * steps, and the widget factories stand in for the menu's prefabs. Most checks run right after a
 * call, but step rows and managed cards need a frame first.
 */
#include "game/meta/ChallengeData.h"
#include "engine/core/AssetDatabase.h"
#include "engine/core/GameObject.h"
#include "engine/core/PlayerPrefs.h"
#include "engine/core/Prefab.h"
#include "engine/testing/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "game/economy/AResource.h"
#include "game/economy/AReward.h"
#include "game/meta/ChallengeDataUI.h"
#include "game/meta/ChallengeDataUIManager.h"
#include "game/meta/ChallengeReward.h"
#include "game/meta/ChallengeRewardUI.h"
#include "game/meta/ChallengeStepInfoUI.h"

#include "tests/support/StoredFile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <unistd.h>

using namespace Vantor::ChallengeSystem;

namespace {

ChallengeRewardUI* MakeRewardWidget() {
    auto* go = engine::GameObject::Create("Reward");
    auto* ui = go->AddComponent<ChallengeRewardUI>();
    ui->icon = engine::GameObject::Create("Icon", go->transform())->AddComponent<engine::Image>();
    ui->txtValue = engine::GameObject::Create("Value", go->transform())->AddComponent<engine::Text>();
    return ui;
}
// Step rows keep this prefab's address, so it lives at namespace scope and outlasts every test.
const engine::Prefab<ChallengeRewardUI> kRewardWidget("TestChallengeReward", MakeRewardWidget);

ChallengeStepInfoUI* MakeStepWidget() {
    auto* go = engine::GameObject::Create("Step");
    auto* step = go->AddComponent<ChallengeStepInfoUI>();
    step->rect = engine::RectTransform::Of(go);
    step->canvasGroup = go->AddComponent<engine::CanvasGroup>();
    step->txtInfo = engine::GameObject::Create("Info", go->transform())->AddComponent<engine::Text>();
    auto* check = engine::GameObject::Create("Check", go->transform());
    // The check mark is a separate child object, so a claim can be read from whether it is active.
    step->claimedCheck = check;
    // Rewards are created under the row itself, which is why the tests can find them by searching
    // the row's children.
    step->rewardParent = go->transform();
    step->rewardUI = &kRewardWidget;
    return step;
}
const engine::Prefab<ChallengeStepInfoUI> kStepWidget("TestChallengeStep", MakeStepWidget);

// These sprites have no content. The checks compare addresses only, which is enough to tell which
// one the button shows.
engine::Sprite gActive, gInactive;

ChallengeDataUI* MakeCard() {
    auto* go = engine::GameObject::Create("Card");
    // Asks for the card's RectTransform before the card component is added, and the result is not
    // needed here.
    engine::RectTransform::Of(go);
    auto* card = go->AddComponent<ChallengeDataUI>();
    card->txtProgress = engine::GameObject::Create("Progress", go->transform())->AddComponent<engine::Text>();
    card->txtClaimButton = engine::GameObject::Create("Label", go->transform())->AddComponent<engine::Text>();
    card->imgClaimButton =
        engine::GameObject::Create("Claim", go->transform())->AddComponent<engine::Image>();
    card->imgProgress = engine::GameObject::Create("Bar", go->transform())->AddComponent<engine::Image>();
    card->sprActiveClaimButton = &gActive;
    card->sprInactiveClaimButton = &gInactive;
    card->stepParents = engine::GameObject::Create("Steps", go->transform())->transform();
    card->challengeStepInfoUI = &kStepWidget;
    return card;
}
const engine::Prefab<ChallengeDataUI> kCard("TestChallengeCard", MakeCard);

// One fixture serves four suites through the aliases below. The raw pointers belong to
// AssetDatabase and become invalid once it is cleared.
struct ChallengeFixture : ::testing::Test {
    engine::testing::World world;
    engine::Sprite coinIcon;
    CoinAResource* coins = nullptr;
    ChallengeData* kills = nullptr;
    void SetUp() override {
        engine::AssetDatabase::Clear();
        coins = engine::AssetDatabase::Create<CoinAResource>("Coins");
        coins->prefKey = "Coins";
        coins->resourceSprite = &coinIcon;
        // Payment goes through a chain: the challenge reward calls the coin reward, which adds to
        // the coin resource. The amount comes from each step's reward entry.
        auto* pay = engine::AssetDatabase::Create<AResourceAReward>("CoinReward");
        pay->resource = coins;
        auto* reward = engine::AssetDatabase::Create<ResourceChallengeReward>("ChallengeCoins");
        reward->reward = pay;
        kills = engine::AssetDatabase::Create<ChallengeData>("Kills");
        kills->prefKey = "ChallengeKills";
        // Each step pays the same asset twice, target × 10 and a flat 1500. The first step
        // therefore pays 100 + 1500, the second 250 + 1500 and the third 500 + 1500.
        for (int target : {10, 25, 50}) {
            ChallengeRewardPack step;
            step.challengeInfo = "Defeat " + std::to_string(target) + " enemies";
            step.maxAmount = target;
            step.rewards = {{reward, target * 10}, {reward, 1500}};
            kills->steps.push_back(step);
        }
    }
    void TearDown() override {
        // Cards point at the challenge and its sprites, so the objects are destroyed while those
        // assets still exist.
        world.runtime().DestroyAll();
        engine::AssetDatabase::Clear();
    }
    // Gives a card already bound to the kills challenge. LoadChallenge fills the texts at once, so
    // callers can read them without running a frame, but the step list waits for Load.
    ChallengeDataUI* Card() {
        ChallengeDataUI* card = engine::Instantiate(kCard);
        card->LoadChallenge(kills);
        return card;
    }
};
using ChallengeDataTest = ChallengeFixture;
using ChallengeDataUITest = ChallengeFixture;
using ChallengeStepInfoUITest = ChallengeFixture;
using ChallengeDataUIManagerTest = ChallengeFixture;
} // namespace

TEST_F(ChallengeDataTest, ClaimPaysTheStepCarriesTheSurplusAndMovesOnAcrossRestarts) {
    kills->AddAmount(12);
    EXPECT_TRUE(kills->CanClaim());
    // Progress is not capped at 1: 12 of 10 gives 1.2. The surplus matters because the claim
    // carries 12 - 10 = 2 into the next step.
    EXPECT_FLOAT_EQ(kills->Progress(), 1.2f);
    ChallengeData* told = nullptr;
    kills->ChallengeCompleteEvent.Add([&](ChallengeData* c) { told = c; });
    kills->Claim();
    EXPECT_EQ(told, kills);
    EXPECT_EQ(kills->CurrentAmount(), 2);
    EXPECT_EQ(kills->Level(), 1);
    EXPECT_EQ(coins->Value(), 100 + 1500) << "both rewards of the first step, through the coin reward";
    EXPECT_EQ(kills->MaxAmount(), 25);
    // Both values are stored under the challenge's prefKey plus a suffix, so two challenges need
    // different keys. The default of -1 shows that the keys were really written.
    EXPECT_EQ(engine::PlayerPrefs::GetInt("ChallengeKillsLevel", -1), 1);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("ChallengeKillsAmount", -1), 2);
    EXPECT_TRUE(kills->steps[0].IsClaimed());
    EXPECT_TRUE(kills->steps[1].IsActive());

    // A reset returns to the first step and also drops the surplus of 2.
    kills->ResetChallenge();
    EXPECT_EQ(kills->Level(), 0);
    EXPECT_EQ(kills->CurrentAmount(), 0);
}

using testing_support::InFile;

TEST_F(ChallengeDataTest, AClaimReachesTheFileInOneCommit) {
    // The process id in the name keeps test runs that happen at the same time from sharing one
    // file.
    const std::string path =
        (std::filesystem::temp_directory_path() / ("hb-challenge-" + std::to_string(::getpid()) + ".sqlite3"))
            .string();
    std::filesystem::remove(path);
    ASSERT_TRUE(engine::PlayerPrefs::Open(path));
    coins->SetValue(5);
    kills->AddAmount(12);
    const std::string before = InFile(path, "Coins");
    // Without this check two failed reads would give equal empty strings, and the comparison after
    // the claim would prove nothing.
    ASSERT_FALSE(before.empty());
    std::string coinsWhilePaying;
    // The handler reads the file in the middle of the payout. Each coin change overwrites the
    // string, so the check sees the reading from the last one.
    coins->ValueChangedEvent.Add([&](float) { coinsWhilePaying = InFile(path, "Coins"); });
    kills->Claim();
    EXPECT_EQ(coinsWhilePaying, before) << "the payout is not saved apart from the step it pays for";
    EXPECT_EQ(InFile(path, "ChallengeKillsLevel"), "1");
    EXPECT_EQ(InFile(path, "ChallengeKillsAmount"), "2");
    // 5 + 100 + 1500 = 1605, so once Claim returns, the coins, the level and the surplus are all
    // in the file.
    EXPECT_FLOAT_EQ(std::stof(InFile(path, "Coins")), 5 + 100 + 1500);
    engine::PlayerPrefs::Close();
    std::filesystem::remove(path);
}

TEST_F(ChallengeDataUITest, CardShowsProgressAndTheClaimLabelFollowsTheButton) {
    ChallengeDataUI* card = Card();
    EXPECT_EQ(card->txtProgress->text(), "0/10");
    EXPECT_EQ(card->txtClaimButton->text(), "In progress");
    EXPECT_EQ(card->imgClaimButton->sprite, &gInactive);
    card->ClaimClicked();
    EXPECT_EQ(kills->Level(), 0) << "a tap before the target claims nothing";

    kills->AddAmount(12);
    // AddAmount alone does not redraw this card, so the test asks for it. ClaimClicked needs no
    // such call, as the texts below are read straight after it.
    card->UpdateUI();
    EXPECT_EQ(card->txtProgress->text(), "Completed");
    // The bar stops at full although Progress is 1.2 here.
    EXPECT_FLOAT_EQ(card->imgProgress->fillAmount(), 1.0f);
    EXPECT_EQ(card->imgClaimButton->sprite, &gActive);
    EXPECT_EQ(card->txtClaimButton->text(), "Claim");
    card->ClaimClicked();
    EXPECT_EQ(kills->CurrentAmount(), 2);
    EXPECT_EQ(card->txtProgress->text(), "2/25");
    EXPECT_EQ(card->txtClaimButton->text(), "In progress");
}

TEST_F(ChallengeDataUITest, LastStepClaimedShowsFullyCompletedAndFurtherTapsDoNothing) {
    ChallengeDataUI* card = Card();
    // Level 2 is the last of the three steps, with a target of 50, so 60 is enough to claim. The
    // claim raises the level to 3, the number of steps, and that means complete.
    kills->SetLevel(2);
    kills->SetCurrentAmount(60);
    card->ClaimClicked();
    EXPECT_TRUE(kills->IsCompleted());
    EXPECT_EQ(card->txtProgress->text(), "Fully Completed");
    EXPECT_EQ(card->txtClaimButton->text(), "Done");
    EXPECT_EQ(card->imgClaimButton->sprite, &gInactive);
    EXPECT_EQ(kills->MaxAmount(), 50) << "a complete challenge describes its last step";
    const float paid = coins->Value();
    // 500 is far above the last target, so only the completed state can hold back this claim.
    kills->SetCurrentAmount(500);
    card->ClaimClicked();
    EXPECT_EQ(kills->Level(), 3);
    EXPECT_EQ(coins->Value(), paid);
}

TEST_F(ChallengeStepInfoUITest, LoadCreatesStepsFoldedToTheCurrentOneWithAbbreviatedRewards) {
    ChallengeDataUI* card = Card();
    card->Load();
    card->Load(); // a second call makes no second list
    ASSERT_EQ(card->LoadedSteps().size(), 3u);
    world.Step(); // the steps' first frame: rewards created, inactive steps folded
    ChallengeStepInfoUI* first = card->LoadedSteps()[0].get();
    ChallengeStepInfoUI* second = card->LoadedSteps()[1].get();
    EXPECT_EQ(first->txtInfo->text(), "Defeat 10 enemies");
    EXPECT_EQ(first->rect->sizeDelta().y, 100.0f) << "the active step keeps its height";
    EXPECT_EQ(second->rect->sizeDelta().y, 0.0f);
    EXPECT_EQ(second->canvasGroup->alpha(), 0.0f);
    // The search includes inactive objects and returns the first reward row. That is 25 × 10 =
    // 250, not the flat 1500.
    auto* reward = second->gameObject()->GetComponentInChildren<ChallengeRewardUI>(true);
    ASSERT_NE(reward, nullptr);
    EXPECT_EQ(reward->txtValue->text(), "250");
    EXPECT_EQ(reward->icon->sprite, &coinIcon);

    // Claiming the first step ticks it and, folded, shows the next one.
    kills->AddAmount(10);
    // The card is still folded, so the two rows swap heights within this call and no frame is
    // needed before the checks.
    card->ClaimClicked();
    EXPECT_TRUE(first->claimedCheck->activeSelf());
    EXPECT_EQ(second->rect->sizeDelta().y, ChallengeStepInfoUI::kExtendedHeight);
    EXPECT_EQ(first->rect->sizeDelta().y, 0.0f);
}

TEST_F(ChallengeStepInfoUITest, UnfoldingAnimatesEveryStepAndFoldingKeepsAClaimedLastStep) {
    ChallengeDataUI* card = Card();
    // Level 3 is one past the last index, so no step is active. The folded list then has to fall
    // back to the last row or it would be empty.
    kills->SetLevel(3); // complete
    card->Load();
    world.Step();
    ChallengeStepInfoUI* last = card->LoadedSteps()[2].get();
    ChallengeStepInfoUI* first = card->LoadedSteps()[0].get();
    EXPECT_EQ(first->rect->sizeDelta().y, 0.0f);
    EXPECT_EQ(last->rect->sizeDelta().y, 100.0f) << "the claimed last step stays visible";

    card->OnStepsClicked(); // unfold
    EXPECT_FALSE(card->IsOff());
    // Five frames are about 0.08 s, enough to be under way but not finished. The 0.6 s that follow
    // let the row reach its full height.
    world.Step(5);
    EXPECT_TRUE(first->IsUpdating());
    const float midway = first->rect->sizeDelta().y;
    EXPECT_GT(midway, 0.0f);
    EXPECT_LT(midway, ChallengeStepInfoUI::kExtendedHeight);
    world.StepSeconds(0.6f);
    EXPECT_FALSE(first->IsUpdating());
    EXPECT_FLOAT_EQ(first->rect->sizeDelta().y, ChallengeStepInfoUI::kExtendedHeight);
    EXPECT_FLOAT_EQ(first->canvasGroup->alpha(), 1.0f);

    card->OnStepsClicked(); // fold again
    // Folding is animated here as well, so the heights are checked only after it has run out.
    world.StepSeconds(0.6f);
    EXPECT_FLOAT_EQ(first->rect->sizeDelta().y, 0.0f);
    EXPECT_FLOAT_EQ(last->rect->sizeDelta().y, ChallengeStepInfoUI::kExtendedHeight);
}

TEST_F(ChallengeDataUIManagerTest, CreatesOneCardPerChallengeOnItsFirstFrame) {
    auto* second = engine::AssetDatabase::Create<ChallengeData>("Wins");
    second->prefKey = "ChallengeWins";
    ChallengeRewardPack step;
    step.maxAmount = 5;
    second->steps = {step};
    auto* parent = world.Create("Cards");
    auto* manager = world.Create("Manager")->AddComponent<ChallengeDataUIManager>();
    // One entry names the parent, the card prefab and the challenges to show under it. Cards
    // follow the order of that list, so the second challenge is card 1.
    manager->challengeDatas.push_back({parent->transform(), &kCard, {kills, second}});
    EXPECT_TRUE(manager->Cards().empty());
    world.Step();
    ASSERT_EQ(manager->Cards().size(), 2u);
    EXPECT_EQ(manager->Cards()[1]->LoadedChallenge(), second);
    EXPECT_EQ(manager->Cards()[1]->txtProgress->text(), "0/5");
    EXPECT_EQ(manager->Cards()[0]->transform()->parent(), parent->transform());
}
