// The menu's vault page, challenges page and daily reward panel, drawn off-screen: each must be on
// screen when open. Each is checked by hiding it in the same frame and seeing its pixels change;
// the frames are saved as PNGs for a look.

#include "content/GameContent.h"
#include "engine/core/AssetDatabase.h"
#include "engine/core/Clock.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/platform/GameLoop.h"
#include "engine/platform/LaunchOptions.h"
#include "engine/render/Renderer.h"
#include "engine/testing/World.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/audio/AnalyticsSdk.h"
#include "game/economy/AResource.h"
#include "game/economy/FlyingResourceCounter.h"
#include "game/economy/FlyingResourceUI.h"
#include "game/menus/AMiniBarButton.h"
#include "game/meta/ChallengeData.h"
#include "game/meta/ChallengeDataUI.h"
#include "game/meta/DailyRewardHolder.h"
#include "game/meta/DailyRewardPanel.h"
#include "game/meta/VaultManager.h"
#include "game/meta/VaultResourceManager.h"

#include "tests/support/OffscreenGame.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace {

using testing_support::ChangedIn;
using testing_support::Frame;

// Drives one running main menu off-screen and checks both its widget texts and its pixels. The
// fixture pins the clock to a fixed morning and opens pages through the navigation bar's own
// buttons. The test goes through the daily panel, the vault and the challenges in that order, and
// the coin balance, the clock and the loaded scene carry over, so the sections cannot be reordered
// freely. For each screen it captures a frame, hides the content, captures again and counts the
// changed pixels inside one card's rectangle.
struct DailyScreens : testing_support::OffscreenGame {
    DailyScreens() : OffscreenGame(3) {}
    void SetUp() override {
        OffscreenGame::SetUp();
        // The date is fixed so that the daily reward and the vault timer do not depend on when the
        // test runs.
        engine::Clock::SetFake(engine::DateTime(2026, 12, 24, 9, 0, 0));
    }
    // Taps a page's button of the navigation bar and waits for the page to slide in.
    void Open(const std::string& page) {
        engine::GameObject* go = world.runtime().FindByName("NavButton_" + page);
        // A failed ASSERT leaves only Open; the calling test goes on with whatever page is
        // showing.
        ASSERT_NE(go, nullptr) << page;
        AMiniBarButton* button = go->GetComponent<AMiniBarButton>();
        ASSERT_NE(button, nullptr);
        ASSERT_TRUE(button->IsUnlocked()) << page;
        button->OnClicked();
        // The cards' rectangles and pixels are read right after this, so the slide has to be over
        // by then.
        Run(1.2f);
    }
    // Limits the pixel count to one card, so that a change elsewhere on the screen cannot make a
    // check pass.
    static engine::Rect RectOf(engine::Component* c) {
        return engine::RectTransform::Of(c->gameObject())->screenRect();
    }
};

TEST_F(DailyScreens, DailyPanelVaultPageAndChallengesPageAreDrawnWhenOpen) {
    ASSERT_TRUE(opened) << error;
    engine::AssetDatabase::Find<AResource>("Level")->SetValue(1); // the second chapter: the coin press runs
    // With a known start of 900, the day 1 reward of 100 must bring the balance to exactly 1000
    // further down.
    engine::AssetDatabase::Find<AResource>("Coins")->SetValue(900);
    // Set before the scene loads; with this amount the kills card is expected to read "Completed"
    // and offer "Claim" at the end of the test.
    engine::AssetDatabase::Find<Vantor::ChallengeSystem::ChallengeData>("ChallengeKills")
        ->SetCurrentAmount(31);
    ASSERT_TRUE(world.LoadScene("MainMenu"));
    Run(3.0f); // the daily panel opens by itself on a first start

    auto* daily = engine::FindObjectOfType<DailyRewardPanel>(true);
    ASSERT_NE(daily, nullptr);
    ASSERT_TRUE(daily->content->activeSelf());
    DailyRewardHolder* day1 = daily->dailyRewardHolders.at(0).get();
    EXPECT_EQ(day1->txtHeader->text(), "Day 1");
    EXPECT_EQ(day1->CardState(), DailyRewardHolder::Ready);
    const Frame withDaily = Capture("hb-menu-daily.png");
    // Nothing runs between the two captures, so no animation can account for the difference. The
    // content stays hidden afterwards, and the click below calls the card's handler directly.
    daily->content->SetActive(false);
    const Frame menu = Capture();
    EXPECT_GT(ChangedIn(withDaily, menu, RectOf(day1)), 2000) << "the day 1 card is on screen";
    EXPECT_GT(ChangedIn(withDaily, menu, RectOf(daily->dailyRewardHolders.at(6).get())), 4000) << "day 7";

    // Collecting sends coins flying from the card to the balance, drawn above every panel and bar.
    {
        // The origin exists only inside this block: it is there during the click and gone before
        // the next frames run.
        FlyingResourceCounter::Origin from(day1->transform()->position());
        day1->OnClicked();
    }
    // Short enough to catch the icons still in flight; the longer run further down lets them all
    // land.
    Run(0.2f);
    std::vector<FlyingResourceUI*> icons = engine::FindObjectsOfType<FlyingResourceUI>();
    ASSERT_FALSE(icons.empty());
    // The layer is two levels above an icon, so a change in how the icons are nested breaks this
    // lookup.
    engine::Transform* layer = icons.front()->transform()->parent()->parent();
    EXPECT_EQ(layer->gameObject()->name, "FlyingLayer");
    // The layer must be the last child of its parent: with 5 children, its index has to be 4.
    EXPECT_EQ(layer->GetSiblingIndex(), static_cast<int>(layer->parent()->children().size()) - 1);
    // The balance itself is 900 + 100 at once, while the shown value lags behind until the icons
    // arrive.
    EXPECT_EQ(engine::AssetDatabase::Find<AResource>("Coins")->Value(), 1000) << "paid at once";
    EXPECT_LT(engine::AssetDatabase::Find<AResource>("Coins")->ShowValue(), 1000) << "shown as they land";
    Run(1.5f);
    EXPECT_EQ(engine::AssetDatabase::Find<AResource>("Coins")->ShowValue(), 1000);

    auto* vault = engine::FindObjectOfType<VaultManager>(true);
    ASSERT_NE(vault, nullptr);
    // The clock moves before the page opens, so the texts below must include that hour: 75 coins
    // made and 3 hours left.
    engine::Clock::Advance(3600); // an hour of production
    Open("Vault");
    VaultResourceManager* press = vault->resourceManagers.at(0).get();
    EXPECT_EQ(press->txtRemainedTimer->text(), "3h 0m 0s remained");
    EXPECT_EQ(press->txtCurrentValue->text(), "75");
    EXPECT_FALSE(press->lockedContent->activeSelf());
    EXPECT_TRUE(vault->resourceManagers.at(1)->lockedContent->activeSelf()) << "the meat locker opens later";
    const Frame withVault = Capture("hb-menu-vault.png");
    vault->content->SetActive(false);
    const Frame noVault = Capture();
    EXPECT_GT(ChangedIn(withVault, noVault, RectOf(press)), 8000) << "the coin press card is on screen";

    // Undoes the hiding above, so that the vault is whole again before the bar moves to the next
    // page.
    vault->content->SetActive(true);
    engine::GameObject* challenges = world.runtime().FindByName("ChallengesPage");
    ASSERT_NE(challenges, nullptr);
    Open("Challenges");
    std::vector<Vantor::ChallengeSystem::ChallengeDataUI*> cards =
        engine::FindObjectsOfType<Vantor::ChallengeSystem::ChallengeDataUI>();
    // Fatal on purpose, because front() on an empty vector is undefined. The kills card is taken
    // to be the first one found.
    ASSERT_EQ(cards.size(), 5u);
    Vantor::ChallengeSystem::ChallengeDataUI* kills = cards.front();
    EXPECT_EQ(kills->txtProgress->text(), "Completed");
    EXPECT_EQ(kills->txtClaimButton->text(), "Claim");
    EXPECT_EQ(kills->LoadedSteps().size(), 4u) << "the steps are loaded";
    const Frame withChallenges = Capture("hb-menu-challenges.png");
    challenges->SetActive(false);
    const Frame noChallenges = Capture();
    EXPECT_GT(ChangedIn(withChallenges, noChallenges, RectOf(kills)), 8000) << "the kills card is on screen";
}

} // namespace
