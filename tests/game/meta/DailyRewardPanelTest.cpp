/*
 * Plays the daily reward panel over several simulated days: whether it opens, which card is ready,
 * what a tap pays and what is stored for the next day. Two PlayerPrefs values carry the state, the
 * date of the last collection and the index of the next card. A fake clock decides what today is.
 * Destroying the objects and building the panel again acts as a restart, because stored values and
 * assets stay. Opening and closing are animated, so tests let time pass before they tap.
 */
#include "game/meta/DailyRewardPanel.h"
#include "engine/animation/Animation.h"
#include "engine/core/AssetDatabase.h"
#include "engine/core/Clock.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/PlayerPrefs.h"
#include "engine/core/Prefab.h"
#include "engine/testing/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "game/economy/AResource.h"
#include "game/meta/DailyReward.h"
#include "game/meta/DailyRewardHolder.h"
#include "game/meta/DailyRewardUI.h"

#include <gtest/gtest.h>

#include <memory>

using engine::Clock;
using engine::DateTime;
using engine::PlayerPrefs;

namespace {

DailyRewardUI* MakeRewardUI() {
    auto* go = engine::GameObject::Create("DailyReward");
    auto* ui = go->AddComponent<DailyRewardUI>();
    ui->icon = engine::GameObject::Create("Icon", go->transform())->AddComponent<engine::Image>();
    ui->txtValue = engine::GameObject::Create("Value", go->transform())->AddComponent<engine::Text>();
    return ui;
}
const engine::Prefab<DailyRewardUI> kRewardUI("TestDailyRewardUI", MakeRewardUI);

// Clips play once and have a known length, which lets the tests work out how long to wait.
std::shared_ptr<engine::AnimationClip> Clip(const char* name, float length) {
    return std::make_shared<engine::AnimationClip>(name, engine::WrapMode::Once, length);
}

// Shared by the panel and card suites. The coins and rewards belong to AssetDatabase, and they
// outlive a DestroyAll in the middle of a test.
struct DailyFixture : ::testing::Test {
    engine::testing::World world;
    engine::Sprite coinIcon, normal, ready;
    CoinAResource* coins = nullptr;
    MeatAResource* meat = nullptr;
    std::vector<AResourceDailyReward*> coinDays;
    AResourceDailyReward* meatBonus = nullptr;

    void SetUp() override {
        engine::AssetDatabase::Clear();
        coins = engine::AssetDatabase::Create<CoinAResource>("Coins");
        coins->prefKey = "Coins";
        coins->resourceSprite = &coinIcon;
        meat = engine::AssetDatabase::Create<MeatAResource>("Meat");
        meat->prefKey = "Meat";
        // Day n pays n × 100 coins, so the amount paid tells which card was collected.
        for (int day = 1; day <= 7; ++day) {
            auto* r = engine::AssetDatabase::Create<AResourceDailyReward>("Day" + std::to_string(day));
            r->resource = coins;
            r->value = static_cast<float>(day * 100);
            coinDays.push_back(r);
        }
        // A second reward for day one, in another resource and with a fraction, shows that a card
        // pays its whole list and keeps the decimals.
        meatBonus = engine::AssetDatabase::Create<AResourceDailyReward>("Meat5");
        meatBonus->resource = meat;
        meatBonus->value = 2.5f;
        // The time of day is uneven on purpose for the checks: stored dates must come out at
        // midnight, without the 9:05:03.
        Clock::SetFake(DateTime(2026, 12, 24, 9, 5, 3));
    }
    void TearDown() override {
        world.runtime().DestroyAll();
        engine::AssetDatabase::Clear();
    }

    // A panel with seven cards, built as the menu builds it (the panel starts on the next frame).
    DailyRewardPanel* Panel() {
        // The scope stays open until the function returns, so the cards and their rewards are in
        // place before the panel starts.
        engine::BuildScope scope;
        auto* go = engine::GameObject::Create("DailyRewardPanel");
        auto* panel = go->AddComponent<DailyRewardPanel>();
        auto* content = engine::GameObject::Create("Content", go->transform());
        // The content starts hidden, so finding it active later means that the panel opened
        // itself.
        content->SetActive(false);
        panel->content = content;
        panel->touchBlock = engine::GameObject::Create("TouchBlock", go->transform());
        auto* anim = go->AddComponent<engine::Animation>();
        anim->playAutomatically = false;
        for (auto [name, length] : {std::pair{"LoadPanel", 0.2f}, {"PanelOpen", 0.3f}, {"PanelClose", 0.3f}})
            anim->AddClip(Clip(name, length));
        panel->anim = anim;
        for (int day = 0; day < 7; ++day) {
            auto* cardObject = engine::GameObject::Create("Card", content->transform());
            auto* card = cardObject->AddComponent<DailyRewardHolder>();
            card->txtHeader =
                engine::GameObject::Create("Header", cardObject->transform())->AddComponent<engine::Text>();
            card->background = cardObject->AddComponent<engine::Image>();
            card->normalBackground = &normal;
            card->readyBackground = &ready;
            card->dailyRewardUI = &kRewardUI;
            card->rewardUIHolder = cardObject->transform();
            card->collectContent = engine::GameObject::Create("Collected", cardObject->transform());
            auto* cardAnim = cardObject->AddComponent<engine::Animation>();
            cardAnim->playAutomatically = false;
            for (const char* clip :
                 {"DailyRewardShow", "DailyRewardIdle", "DailyRewardHide", "DailyRewardCollect"})
                cardAnim->AddClip(Clip(clip, 0.25f));
            card->anim = cardAnim;
            // Holders and rewardsData are filled in the same loop, so index i is the same day in
            // both.
            panel->dailyRewardHolders.emplace_back(card);
            DayRewards rewards;
            rewards.dailyRewards = {coinDays[static_cast<size_t>(day)]};
            // Day one alone has two rewards, the coins and the meat.
            if (day == 0) rewards.dailyRewards.push_back(meatBonus);
            panel->rewardsData.push_back(rewards);
        }
        return panel;
    }
    // The index counts from 0, so card 0 is headed "Day 1".
    DailyRewardHolder* Card(DailyRewardPanel* panel, int i) {
        return panel->dailyRewardHolders[static_cast<size_t>(i)].get();
    }
    bool IsOpen(DailyRewardPanel* panel) { return panel->content->activeSelf(); }
};
using DailyRewardPanelTest = DailyFixture;
using DailyRewardHolderTest = DailyFixture;
} // namespace

TEST_F(DailyRewardHolderTest, CardsReadDayOneToSevenWithTheirRewards) {
    DailyRewardPanel* panel = Panel();
    world.Step();
    for (int i = 0; i < 7; ++i)
        EXPECT_EQ(Card(panel, i)->txtHeader->text(), "Day " + std::to_string(i + 1));
    auto* first = Card(panel, 0)->gameObject()->GetComponentInChildren<DailyRewardUI>(true);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->txtValue->text(), "x100");
    EXPECT_EQ(first->icon->sprite, &coinIcon);
    EXPECT_EQ(meatBonus->RewardValue(), "x2.5");
    // Card 0 started with two widgets. Loading a single reward must leave one, where adding to the
    // old ones would give three.
    Card(panel, 0)->LoadRewards(0, {coinDays[3]}); // loading again replaces the widgets
    world.Step();
    int widgets = 0;
    for (engine::Transform* child : Card(panel, 0)->transform()->children())
        if (child->gameObject()->GetComponent<DailyRewardUI>()) ++widgets;
    EXPECT_EQ(widgets, 1);
}

// With no stored date the panel writes the day before today, at midnight. A new player can
// therefore collect at once under the same rule as everyone else.
TEST_F(DailyRewardPanelTest, FirstStartWritesYesterdayAndOpensOnCardOne) {
    DailyRewardPanel* panel = Panel();
    world.Step();
    EXPECT_EQ(PlayerPrefs::GetString("LastLoginTime", ""), "12/23/2026 12:00:00 AM");
    EXPECT_TRUE(IsOpen(panel));
    EXPECT_EQ(Card(panel, 0)->CardState(), DailyRewardHolder::Ready);
    EXPECT_EQ(Card(panel, 0)->background->sprite, &ready);
    for (int i = 1; i < 7; ++i)
        EXPECT_EQ(Card(panel, i)->CardState(), DailyRewardHolder::Normal);
    EXPECT_EQ(Card(panel, 3)->transform()->localScale().x, 0.0f) << "cards wait hidden";
    // The clips add up to 0.2 + 0.3 + 7 × 0.25 = 2.25 s even when played end to end, so the
    // opening is over after 2.5 s.
    world.StepSeconds(2.5f);
    EXPECT_FALSE(panel->IsAnimating());
    EXPECT_FALSE(panel->touchBlock->activeSelf());
    EXPECT_EQ(Card(panel, 6)->transform()->localScale().x, 1.0f);
}

TEST_F(DailyRewardPanelTest, CollectingPaysOnceMarksTheCardAndASecondTapDuringClosingPaysNothing) {
    DailyRewardPanel* panel = Panel();
    world.StepSeconds(2.5f);
    // One tap pays both rewards of day one and stores today's date and the next index straight
    // away, before the closing animation has run.
    Card(panel, 0)->OnClicked();
    EXPECT_EQ(coins->Value(), 100);
    EXPECT_EQ(meat->Value(), 2.5f);
    EXPECT_EQ(Card(panel, 0)->CardState(), DailyRewardHolder::Collected);
    EXPECT_TRUE(Card(panel, 0)->collectContent->activeSelf());
    EXPECT_EQ(PlayerPrefs::GetString("LastLoginTime", ""), "12/24/2026 12:00:00 AM");
    EXPECT_EQ(PlayerPrefs::GetInt("DailyRewardIndex", 0), 1);
    world.StepSeconds(0.5f);
    EXPECT_TRUE(IsOpen(panel)) << "still closing";
    // The panel is still on screen, so these taps do reach the cards. The first is already
    // collected and the second is not ready today, and the balance stays at 100.
    Card(panel, 0)->OnClicked();
    Card(panel, 1)->OnClicked(); // not the card of the day
    EXPECT_EQ(coins->Value(), 100);
    world.StepSeconds(2.5f);
    EXPECT_FALSE(IsOpen(panel));
}

TEST_F(DailyRewardPanelTest, CollectedAt2359OpensAgainAfterMidnightOnTheNextCard) {
    Clock::SetFake(DateTime(2026, 12, 24, 23, 59, 0));
    DailyRewardPanel* panel = Panel();
    world.StepSeconds(2.5f);
    Card(panel, 0)->OnClicked();
    world.StepSeconds(3);
    // Removes the panel but keeps the stored date and index, as leaving the menu would.
    world.runtime().DestroyAll();

    panel = Panel(); // the menu again, the same day
    world.Step();
    EXPECT_FALSE(IsOpen(panel));
    world.runtime().DestroyAll();

    // Only 90 seconds after the first collection, but the date has changed. The rule compares
    // calendar days and does not wait for 24 hours.
    Clock::SetFake(DateTime(2026, 12, 25, 0, 0, 30));
    panel = Panel();
    world.Step();
    EXPECT_TRUE(IsOpen(panel));
    EXPECT_EQ(panel->CollectedRewardsIndex(), 1);
    EXPECT_EQ(Card(panel, 1)->CardState(), DailyRewardHolder::Ready);
}

TEST_F(DailyRewardPanelTest, AfterTheSeventhDayTheWeekStartsAgainAtDayOne) {
    // Index 6 is the seventh card. No date is stored yet, so the panel treats this as a first
    // start and opens.
    PlayerPrefs::SetInt("DailyRewardIndex", 6);
    DailyRewardPanel* panel = Panel();
    world.StepSeconds(2.5f);
    EXPECT_EQ(Card(panel, 6)->CardState(), DailyRewardHolder::Ready);
    Card(panel, 6)->OnClicked();
    EXPECT_EQ(coins->Value(), 700);
    // The index goes back to 0 after this collection, yet the cards of the finished week keep
    // showing as collected until the panel is built again.
    for (int i = 0; i < 7; ++i)
        EXPECT_EQ(Card(panel, i)->CardState(), DailyRewardHolder::Collected);
    world.runtime().DestroyAll();

    // Three days later the panel opens on card one. The gap gives neither extra collections nor a
    // lost place.
    Clock::SetFake(DateTime(2026, 12, 27, 10, 0, 0)); // days skipped: one collection, no penalty
    panel = Panel();
    world.Step();
    EXPECT_TRUE(IsOpen(panel));
    EXPECT_EQ(panel->CollectedRewardsIndex(), 0);
    EXPECT_EQ(Card(panel, 0)->CardState(), DailyRewardHolder::Ready);
}

TEST_F(DailyRewardPanelTest, ClockSetBackKeepsThePanelClosedUntilTheDayAfterTheStoredDate) {
    // The stored day lies four days after the fake clock, as if the device's date had been moved
    // back.
    PlayerPrefs::SetString("LastLoginTime", "12/24/2026 12:00:00 AM");
    Clock::SetFake(DateTime(2026, 12, 20, 9, 0, 0));
    DailyRewardPanel* panel = Panel();
    world.Step();
    EXPECT_FALSE(IsOpen(panel));
    EXPECT_FALSE(panel->CanCollectReward());
    // CanCollectReward reads the clock on each call, so no frame is needed. The last second of the
    // stored day still refuses, and midnight allows.
    Clock::SetFake(DateTime(2026, 12, 24, 23, 59, 59));
    EXPECT_FALSE(panel->CanCollectReward());
    Clock::SetFake(DateTime(2026, 12, 25, 0, 0, 0));
    EXPECT_TRUE(panel->CanCollectReward());
}

TEST_F(DailyRewardPanelTest, AnUnreadableStoredDateLogsOneLineAndTheRewardIsCollectable) {
    // A day-first date with dots does not fit the month/day/year form that the panel writes, so it
    // cannot be parsed.
    PlayerPrefs::SetString("LastLoginTime", "24.12.2026 00:00:00");
    // The capture has to exist before the panel's first frame, since the message is logged while
    // the panel starts.
    engine::Debug::Capture capture;
    DailyRewardPanel* panel = Panel();
    world.Step();
    EXPECT_TRUE(IsOpen(panel));
    int lines = 0;
    for (const auto& e : capture.Entries())
        if (e.message.find("unreadable last collection date") != std::string::npos) ++lines;
    EXPECT_EQ(lines, 1);
    world.StepSeconds(2.5f);
    Card(panel, 0)->OnClicked();
    // Collecting overwrites the bad text with today's date, so the next start can read it again.
    EXPECT_EQ(PlayerPrefs::GetString("LastLoginTime", ""), "12/24/2026 12:00:00 AM") << "repaired";
}
