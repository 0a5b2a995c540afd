/*
 * Exercises the panel that ends a level: it reports the result as analytics events, updates the
 * win and loss counts, pays the coin reward, shows the victory or defeat view and leads back to
 * the menu. The order inside a result matters, since the event carries the win count from before
 * the win is added. Counts and balances live in PlayerPrefs and outlast the scene, so tests that
 * run several levels in one World destroy the objects and, where needed, delete the stored values
 * in between.
 */
#include "tests/game/level/LevelFixture.h"

#include "content/ui/GameIcons.h"

#include "engine/core/PlayerPrefs.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/SpriteLibrary.h"

#include <gmock/gmock.h>

#include <functional>
#include <limits>
#include <string>
#include <vector>

using ::testing::ElementsAre;

namespace {

// Build leaves a started level with no result yet. Values that a test wants in place when the
// level starts have to be stored before it is called.
struct GameFinishedPanelTest : LevelFixture {
    FinishPanel finish;
    BuildingManager* building = nullptr;

    void Build() {
        content::RegisterGameIcons();
        // The sprite is set before the panel exists so that the reward line can be checked for
        // showing the icon of the resource it pays.
        coins->resourceSprite = engine::SpriteLibrary::Find("coin");
        finish = AddFinishPanel();
        chapter->floorCount = 5;
        building = AddBuilding();
        leveltest::gCompleteAfter = -1; // floors stay uncleared: the tests decide the result
        world.Step();
        // The first step sends the events for the level's start. Dropping them leaves the result's
        // events alone in the list.
        sdk->events.clear();
    }
    // Searches the whole World, so a reward line created twice would show up in the count.
    std::vector<RewardUI*> Lines() const { return engine::FindObjectsOfType<RewardUI>(); }
};

// An event is sent as a plain one and with a "Unique" twin, and the twin is held back once its
// name has been stored.
TEST_F(GameFinishedPanelTest, EveryLevelStartIsReportedWithTheWinCountAndItsTwinOncePerInstall) {
    chapter->SetWinCount(2);
    AddFinishPanel();
    world.Step();
    EXPECT_THAT(sdk->events, ElementsAre("Progression:Tower:2_start", "UniqueProgression:Tower:2_start"));

    // The next level of the same chapter, with the same win count: only the plain event.
    world.runtime().DestroyAll();
    sdk->events.clear();
    AddFinishPanel();
    world.Step();
    EXPECT_THAT(sdk->events, ElementsAre("Progression:Tower:2_start"));
    // The stored key is "Unique" in front of the twin's full name, which already begins with that
    // word, hence the doubling.
    EXPECT_EQ(engine::PlayerPrefs::GetInt("UniqueUniqueProgression:Tower:2_start", 0), 1);
}

TEST_F(GameFinishedPanelTest, AFirstWinIsReportedWithZeroWinsThenCountedAndPaid) {
    Build();
    building->SetCurrentFloor(5);
    finish.panel->GameFinished(GameFinishedPanel::Won);
    // The event says 0 wins although the count is 1 by the end of the call. Adding the win first
    // would file the first win under 1.
    EXPECT_THAT(sdk->events,
                ElementsAre("Progression:Tower:0_complete", "UniqueProgression:Tower:0_complete"));
    EXPECT_EQ(stats->totalWinCount(), 1);
    EXPECT_EQ(stats->totalLoseCount(), 0);
    EXPECT_EQ(chapter->WinCount(), 1);
    EXPECT_FLOAT_EQ(coins->Value(), 100);
    EXPECT_TRUE(finish.panel->IsActive());
    EXPECT_TRUE(finish.victory->activeSelf());
    EXPECT_FALSE(finish.defeat->activeSelf());
    ASSERT_EQ(Lines().size(), 1u);
    EXPECT_EQ(Lines()[0]->txtValue->text(), "x100");
    EXPECT_EQ(Lines()[0]->icon->sprite, coins->resourceSprite);
    EXPECT_EQ(Lines()[0]->transform()->parent(), finish.rewards);

    // The next level of the chapter starts with one win.
    world.runtime().DestroyAll();
    sdk->events.clear();
    AddFinishPanel();
    world.Step();
    EXPECT_THAT(sdk->events, ElementsAre("Progression:Tower:1_start", "UniqueProgression:Tower:1_start"));
}

TEST_F(GameFinishedPanelTest, ALossNamesTheFloorKeepsTheWinsAndCountsTheLoss) {
    chapter->SetWinCount(2);
    ADataManager* counters = AddCounters();
    Build();
    building->SetCurrentFloor(3);
    finish.panel->GameFinished(GameFinishedPanel::Lost);
    // A loss names the chapter's wins and then the floor reached, here 2 wins and floor 3.
    EXPECT_THAT(sdk->events, ElementsAre("Progression:Tower:2_lose_3", "UniqueProgression:Tower:2_lose_3"));
    EXPECT_EQ(chapter->WinCount(), 2);
    EXPECT_EQ(stats->totalLoseCount(), 1);
    EXPECT_EQ(stats->totalWinCount(), 0);
    EXPECT_FLOAT_EQ(counters->loseCounter->Value(), 1);
    EXPECT_FLOAT_EQ(engine::PlayerPrefs::GetFloat("LoseCounter", 0), 1);
    EXPECT_FLOAT_EQ(coins->Value(), 100) << "a loss pays like a win";
    EXPECT_FALSE(finish.victory->activeSelf());
    EXPECT_TRUE(finish.defeat->activeSelf());
    ASSERT_EQ(Lines().size(), 1u);
    EXPECT_EQ(Lines()[0]->txtValue->text(), "x100");
}

// The reward is (perLevel × level + 1) × maxReward, and the text rounds halves up: 0.5 × 1 + 1
// gives 1.5, times 3 is 4.5 and shows as "x5", while 1.5 × 7 is 10.5 and shows as "x11".
TEST_F(GameFinishedPanelTest, TheRewardIsTheBoostedMaximumInSinglePrecision) {
    struct Case {
        float perLevel;
        int level;
        int maxReward;
        const char* shown;
    };
    for (const Case c : {Case{0.01f, 0, 100, "x100"}, Case{0.01f, 5, 100, "x105"}, Case{0.5f, 1, 3, "x5"},
                         Case{0.1f, 3, 0, "x0"}, Case{0.25f, 2, 7, "x11"}}) {
        const float reward = GameFinishedPanel::Reward(c.perLevel, c.level, c.maxReward);
        EXPECT_EQ(GameFinishedPanel::FormatReward(reward), c.shown) << c.perLevel << " x " << c.level;
    }
    const float r = GameFinishedPanel::Reward(0.01f, 5, 100);
    EXPECT_LT(r, 105.0f) << "0.01 × 5 + 1 rounds to just below 1.05 in single precision";
    EXPECT_GT(r, 104.999f);
}

// The balance receives the unrounded amount, a little under 105, while the line shows the rounded
// "x105". Rounding the payment or cutting off the text's fraction would make one of these checks
// fail.
TEST_F(GameFinishedPanelTest, TheTalentBoosterRaisesThePayoutItShows) {
    talents->coinBoosterPerLevel = 0.01f;
    talents->SetCoinBoosterLevel(5);
    coins->SetValue(20);
    Build();
    finish.panel->GameFinished(GameFinishedPanel::Won);
    EXPECT_FLOAT_EQ(coins->Value(), 20 + GameFinishedPanel::Reward(0.01f, 5, 100));
    EXPECT_LT(coins->Value() - 20, 105.0f);
    EXPECT_EQ(Lines()[0]->txtValue->text(), "x105");
    EXPECT_FLOAT_EQ(finish.panel->PaidReward(), GameFinishedPanel::Reward(0.01f, 5, 100));
}

// Stored values the player's file may hold after an edit, a bug or years of play: counters at their
// limit stay there, a negative booster level pays like level 0, an unreadable balance starts from 0.
TEST_F(GameFinishedPanelTest, StoredValuesAtTheirLimitsOrOutOfRangeStillGiveASoundResult) {
    using P = engine::PlayerPrefs;
    constexpr int kMax = std::numeric_limits<int>::max();
    struct Case {
        const char* label;
        bool win;
        std::function<void()> store;
        std::function<void()> check;
    };
    const Case cases[] = {
        {"win counters at the limit", true,
         [&] {
             // Adding one to the largest int would overflow, which is undefined behaviour, so the
             // counters have to stay where they are.
             stats->set_totalWinCount(kMax);
             chapter->SetWinCount(kMax);
         },
         [&] {
             EXPECT_EQ(stats->totalWinCount(), kMax);
             EXPECT_EQ(chapter->WinCount(), kMax);
             EXPECT_FLOAT_EQ(coins->Value(), 100);
         }},
        {"loss counter at the limit", false, [&] { stats->set_totalLoseCount(kMax); },
         [&] { EXPECT_EQ(stats->totalLoseCount(), kMax); }},
        {"negative booster level", true,
         [&] {
             // Without a lower limit on the level, 0.5 × -9 + 1 is -3.5, and the win would take
             // 350 coins away.
             talents->coinBoosterPerLevel = 0.5f;
             talents->SetCoinBoosterLevel(-9);
             coins->SetValue(10);
         },
         [&] { EXPECT_FLOAT_EQ(coins->Value(), 110) << "pays as level 0, never takes coins away"; }},
        {"NaN balance", true, [&] { P::SetFloat(coins->prefKey, std::numeric_limits<float>::quiet_NaN()); },
         [&] { EXPECT_FLOAT_EQ(coins->Value(), 100); }},
        {"balance stored as text", false, [&] { P::SetString(coins->prefKey, "lots"); },
         [&] { EXPECT_FLOAT_EQ(coins->Value(), 100); }},
    };
    // The values are stored before Build, so the panel and its resources meet them as they would
    // after a restart.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        world.runtime().DestroyAll();
        P::DeleteAll();
        // This is a plain field on the talents and not a stored value, so DeleteAll doesn't undo
        // the 0.5 set by an earlier case.
        talents->coinBoosterPerLevel = 0;
        c.store();
        Build();
        finish.panel->GameFinished(c.win ? GameFinishedPanel::Won : GameFinishedPanel::Lost);
        c.check();
    }
}

// The first call locks the panel whatever its type. Type 2 shows nothing, counts nothing and pays
// nothing, yet it still blocks the win and the loss that follow.
TEST_F(GameFinishedPanelTest, OnlyTheFirstResultCounts) {
    struct Case {
        std::vector<int> calls;
        bool shown;
        bool victory;
    };
    for (const Case& c :
         {Case{{2, 1, 0}, false, false}, Case{{0, 1}, true, false}, Case{{1, 0, 0}, true, true}}) {
        world.runtime().DestroyAll();
        // Besides the counts and coins this forgets which unique events were sent, so each shown
        // result yields two events again.
        engine::PlayerPrefs::DeleteAll();
        Build();
        for (int type : c.calls)
            finish.panel->GameFinished(type);
        EXPECT_TRUE(finish.panel->_isActivate);
        EXPECT_EQ(finish.panel->IsActive(), c.shown);
        EXPECT_EQ(finish.panel->HasResult(), c.shown);
        EXPECT_EQ(stats->totalWinCount() + stats->totalLoseCount(), c.shown ? 1 : 0);
        EXPECT_EQ(stats->totalWinCount(), c.shown && c.victory ? 1 : 0);
        EXPECT_FLOAT_EQ(coins->Value(), c.shown ? 100 : 0);
        EXPECT_EQ(Lines().size(), c.shown ? 1u : 0u);
        EXPECT_EQ(sdk->events.size(), c.shown ? 2u : 0u);
    }
}

TEST_F(GameFinishedPanelTest, ContinueGoesBackToTheMenuAndClosesThePanel) {
    bool menuBuilt = false;
    world.RegisterScene("MainMenu", [&] { menuBuilt = true; });
    Build();
    finish.panel->GameFinished(GameFinishedPanel::Won);
    finish.panel->ContinueButton();
    // The panel closes within the button call, while the menu scene is built in the next step.
    EXPECT_FALSE(finish.panel->IsActive());
    world.Step();
    EXPECT_TRUE(menuBuilt);
    EXPECT_EQ(engine::SceneManager::GetActiveScene().name, "MainMenu");
    EXPECT_EQ(chapter->WinCount(), 1) << "the result was stored before the menu came";
}

} // namespace
