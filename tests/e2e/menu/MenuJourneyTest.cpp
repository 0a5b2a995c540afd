// The menu played with the pointer alone on the game's own scenes and data, with the stored settings
// in a real file: a lost level unlocks the talents, a purchase is stored, and a short career plays
// level after level by tapping.

#include "content/GameContent.h"
#include "content/autoplay/AutoPlayer.h"
#include "content/autoplay/Career.h"
#include "content/fight/FightContent.h"
#include "engine/core/AssetDatabase.h"
#include "engine/core/Clock.h"
#include "engine/core/PlayerPrefs.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/input/Input.h"
#include "engine/testing/World.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/PageScroller.h"
#include "engine/ui/RectTransform.h"
#include "game/audio/AnalyticsSdk.h"
#include "game/economy/AResource.h"
#include "game/level/ChapterData.h"
#include "game/level/GameFinishedPanel.h"
#include "game/level/MoveSelectPanel.h"
#include "game/menus/AMiniBar.h"
#include "game/menus/AMiniBarButton.h"
#include "game/meta/TalentTree.h"
#include "game/meta/TalentTreeUpgradeUI.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Plays the real game in a simulated world, with progress kept in a preferences file made for each
// test. SetUp builds the world, opens that file, loads the data and registers the scenes; only
// then may a test load "Loading". The tap and swipe helpers turn screen positions into pointer
// events and step the world between them, and PlayLevelByTaps uses them to take one level from its
// start back to the menu. One test follows a loss and a purchase through to a second process; the
// other starts content::Career and checks the lines it reports.
struct MenuJourney : ::testing::Test {
    fs::path dir;
    std::string prefs;
    std::unique_ptr<engine::testing::World> world;

    void SetUp() override {
        // Process id and test name together keep runs side by side, and the tests within one run,
        // from sharing a store.
        dir = fs::temp_directory_path() / ("hb-menu-" + std::to_string(::getpid()) + "-" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // A directory left by an earlier process with the same id would bring old progress into a
        // test that expects a fresh install.
        fs::remove_all(dir);
        fs::create_directories(dir);
        prefs = (dir / "prefs.sqlite3").string();
        // Built before the first ASSERT: a fatal failure in SetUp skips the test body but still
        // runs TearDown, which dereferences world.
        world = std::make_unique<engine::testing::World>(engine::testing::WorldOptions{.seed = 3});
        ASSERT_TRUE(engine::PlayerPrefs::Open(prefs));
        // Today's daily reward is already collected: these journeys count the levels' coins alone.
        engine::PlayerPrefs::SetString("LastLoginTime", engine::Clock::Today().ToString());
        AnalyticsSdk::Install(nullptr);
        content::RegisterFightContent();
        std::string error;
        ASSERT_TRUE(content::LoadGameData(error)) << error;
        content::RegisterScenes();
        engine::Input::Install();
    }
    void TearDown() override {
        // The game objects go first, while the world and the store still exist; the file is
        // deleted only after the store is closed.
        world->runtime().DestroyAll();
        world.reset();
        engine::PlayerPrefs::Close();
        engine::AssetDatabase::Clear();
        fs::remove_all(dir);
    }

    static std::string Scene() { return engine::SceneManager::GetActiveScene().name; }
    // Climbs from the hit object through its parents, so a hit on a button's caption counts as a
    // hit on the button. A null hit gives false.
    static bool IsUnder(const engine::GameObject* hit, const engine::GameObject* target) {
        for (const engine::Transform* t = hit ? hit->transform() : nullptr; t; t = t->parent())
            if (t->gameObject() == target) return true;
        return false;
    }
    /// Presses and releases the pointer on the middle of an element, after checking nothing covers it.
    void TapObject(engine::GameObject* target, const std::string& what) {
        // A failed ASSERT leaves only this helper: the test is marked as failed, but the caller
        // goes on with its next line.
        ASSERT_NE(target, nullptr) << what;
        ASSERT_TRUE(target->activeInHierarchy()) << what << " is hidden";
        const engine::Vector2 at = engine::RectTransform::Of(target)->screenRect().center();
        const engine::GameObject* hit = engine::EventSystem::Raycast(at);
        ASSERT_TRUE(IsUnder(hit, target)) << (hit ? hit->name : std::string("nothing")) << " covers " << what;
        engine::Input::SimulatePointerDown(at);
        // Gives the game a frame with the pointer held down; without it, press and release would
        // fall into the same step.
        world->Step();
        engine::Input::SimulatePointerUp(at);
        world->Step();
    }
    void Tap(const std::string& name) { TapObject(world->runtime().FindByName(name), name); }
    /// Swipes across the middle of the screen by dx pixels over a few frames, then lets the page settle.
    void Swipe(float dx) {
        const engine::Vector2 start{540, 1100};
        engine::Input::SimulatePointerDown(start);
        world->Step();
        // Moves in eight equal parts: a dx of 600 goes 75 pixels a frame, from x 540 to 1140. The
        // last move already reaches the full distance, so the release adds no jump.
        for (int f = 1; f <= 8; ++f) {
            engine::Input::SimulatePointerMove(start + engine::Vector2(dx * static_cast<float>(f) / 8.0f, 0));
            world->Step();
        }
        engine::Input::SimulatePointerUp(start + engine::Vector2(dx, 0));
        world->StepSeconds(0.8f);
    }

    /// Plays the level from the start screen to its result with taps, then continues to the menu.
    bool PlayLevelByTaps() {
        world->StepSeconds(0.5f);
        Tap("TapArea");
        // Bounds the wait to 18000 rounds, so a level that never ends fails the test instead of
        // hanging it. Rounds that answer an offer step the world further.
        for (int frame = 0; frame < 60 * 300; ++frame) {
            world->Step();
            // Checked ahead of the offer, so once there is a result no more cards are tapped.
            if (GameFinishedPanel* finished = GameFinishedPanel::Instance;
                finished && finished->HasResult()) {
                // Read before Continue is tapped, because that tap leaves the scene.
                const bool won = finished->IsVictory();
                world->StepSeconds(1);
                Tap("Continue");
                // EXPECT and not ASSERT: gtest's fatal checks return without a value, which a
                // function returning bool cannot do.
                EXPECT_TRUE(world->StepUntil([] { return Scene() == "MainMenu"; }, 10));
                world->StepSeconds(1);
                return won;
            }
            if (MoveSelectPanel* offer = MoveSelectPanel::Instance; offer && offer->IsActive()) {
                world->StepSeconds(0.6f);
                // The fighter may fall while the cards fly in: then the result panel comes next.
                if (GameFinishedPanel::Instance && GameFinishedPanel::Instance->HasResult()) continue;
                Tap("Slot0");
            }
        }
        ADD_FAILURE() << "the level did not end";
        return false;
    }

    /// Runs this test binary again as a second process that checks stored values in the same file.
    int RunChild(const std::string& expect) const {
        // The child replaces itself with a fresh start of this binary, so it knows the parent's
        // progress only through the file and the two variables. If exec fails it exits with 127 at
        // once and does not run on as a copy of the test.
        const pid_t pid = ::fork();
        if (pid == 0) {
            ::setenv("HB_LEVEL_CHILD_PREFS", prefs.c_str(), 1);
            ::setenv("HB_LEVEL_CHILD_EXPECT", expect.c_str(), 1);
            ::execl("/proc/self/exe", "e2e_tests", "--gtest_filter=StoredProgress.SeenByASecondProcess",
                    nullptr);
            ::_exit(127);
        }
        int status = 0;
        ::waitpid(pid, &status, 0);
        // A child ended by a signal has no exit code; -1 keeps it from being taken for a success.
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
};

TEST_F(MenuJourney, ALostLevelUnlocksTheTalentsAndAPurchaseIsStoredForTheNextLaunch) {
    ASSERT_TRUE(world->LoadScene("Loading"));
    ASSERT_TRUE(world->StepUntil([] { return Scene() == "MainMenu"; }, 60));
    world->StepSeconds(1);
    AMiniBar* bar = AMiniBar::Instance();
    ASSERT_NE(bar, nullptr);
    // Buttons and pages share their numbering, so this index is compared with both the bar and the
    // scroller.
    const int home = bar->CurrentButtonIndex();
    auto* talents = engine::FindObjectOfType<TalentTreeMiniBarButton>();
    ASSERT_NE(talents, nullptr);
    EXPECT_FALSE(talents->IsUnlocked()) << "a fresh install has lost nothing yet";
    Tap("NavButton_Talents");
    world->StepSeconds(0.5f);
    EXPECT_EQ(bar->CurrentButtonIndex(), home) << "the locked button ignores the tap";
    EXPECT_EQ(engine::FindObjectOfType<engine::PageScroller>()->CurrentPage(), home);
    // The same swipe reaches the talents page further down, once the button is unlocked.
    Swipe(600);
    EXPECT_EQ(engine::FindObjectOfType<engine::PageScroller>()->CurrentPage(), home)
        << "a swipe onto the locked page springs back";
    EXPECT_EQ(bar->CurrentButtonIndex(), home);

    // Chapter 1 made unbeatable for one level.
    ChapterData* first = content::FindChapter(1);
    ASSERT_NE(first, nullptr);
    // The chapter data is changed in place, so the old values are kept and put back after the
    // level.
    const float health = first->enemyHealth, damage = first->enemyDamage;
    first->enemyHealth = 5000;
    first->enemyDamage = 500;
    Tap("Play");
    ASSERT_TRUE(world->StepUntil([] { return Scene() == "Gameplay"; }, 10));
    // False also comes back when the level never ends, but the failure added there still fails the
    // test.
    EXPECT_FALSE(PlayLevelByTaps());
    first->enemyHealth = health;
    first->enemyDamage = damage;

    auto* coins = engine::AssetDatabase::Find<AResource>("Coins");
    ASSERT_FLOAT_EQ(coins->Value(), 60) << "a loss pays the chapter's reward";
    // The menu has been left and loaded again, so the button and the bar are looked up anew
    // instead of using the earlier pointers.
    talents = engine::FindObjectOfType<TalentTreeMiniBarButton>();
    ASSERT_TRUE(talents->IsUnlocked());
    Swipe(600);
    bar = AMiniBar::Instance();
    EXPECT_EQ(bar->CurrentButtonIndex(), talents->ButtonIndex()) << "a swipe selects the page's button";
    // The opposite link to the swipe: here a tap on the bar has to move the page.
    Tap("NavButton_Home");
    world->StepSeconds(0.8f);
    EXPECT_EQ(engine::FindObjectOfType<engine::PageScroller>()->CurrentPage(), home);
    Tap("NavButton_Talents");
    world->StepSeconds(0.8f);
    EXPECT_EQ(bar->CurrentButtonIndex(), talents->ButtonIndex());
    EXPECT_EQ(engine::FindObjectOfType<engine::PageScroller>()->CurrentPage(), talents->ButtonIndex());
    TalentTree* tree = engine::FindObjectOfType<TalentTree>();
    ASSERT_NE(tree, nullptr);
    ASSERT_EQ(tree->LoadedUpgrades().size(), 150u);
    TalentTreeUpgradeUI* entry = tree->LoadedUpgrades()[0].get();
    ASSERT_TRUE(entry->CanUpgrade());
    TapObject(entry->upgradeButtonImage->gameObject(), "the first entry's buy button");
    EXPECT_TRUE(tree->IsUpgrading());
    // The upgrade runs on over later frames, so states and coins are read only after it has ended.
    ASSERT_TRUE(world->StepUntil([tree] { return !tree->IsUpgrading(); }, 180));
    EXPECT_EQ(entry->State(), 2);
    EXPECT_EQ(tree->LoadedUpgrades()[1]->State(), 1);
    // The purchase took 50 of the 60 coins; the second process must find the same 10.
    EXPECT_FLOAT_EQ(coins->Value(), 10);

    // Closed before the child starts, so the two processes do not hold the file open together.
    engine::PlayerPrefs::Close();
    EXPECT_EQ(RunChild("talentTreeLevel=1;TalentTreeDamage=1;Coins=10;LoseCounter=1"), 0)
        << "a second process on the same file sees the purchase";
}

TEST_F(MenuJourney, AShortCareerPlaysLevelAfterLevelByTapping) {
    content::CareerOptions options;
    options.levels = 3;
    options.quitAtEnd = false;
    std::vector<std::string> lines;
    options.report = [&lines](const std::string& line) { lines.push_back(line); };
    content::Career* career = content::StartCareer(options);
    ASSERT_TRUE(world->LoadScene("Loading"));
    ASSERT_TRUE(world->StepUntil([career] { return career->IsDone(); }, 60 * 60 * 8));
    ASSERT_FALSE(career->result.failed) << (lines.empty() ? "" : lines.back());
    // One line for each of the three levels, then the closing summary.
    ASSERT_EQ(lines.size(), 4u);
    int wins = 0;
    for (int i = 0; i < 3; ++i) {
        const std::string& line = lines[static_cast<size_t>(i)];
        int number = 0, chapter = 0, floor = 0, floors = 0, coins = 0, talents = 0, paid = 0, done = 0,
            used = 0;
        // Seven characters and the terminator, matching the %7s below.
        char result[8] = {};
        // Nine values are converted; %n stores the number of characters read but does not add to
        // the returned count.
        ASSERT_EQ(std::sscanf(line.c_str(),
                              "career level=%d chapter=%d result=%7s floor=%d/%d coins=%d talents=%d paid=%d "
                              "chapters=%d%n",
                              &number, &chapter, result, &floor, &floors, &coins, &talents, &paid, &done,
                              &used),
                  9)
            << line;
        // Text after the last number would still give nine conversions, so the length shows that
        // the whole line was matched.
        EXPECT_EQ(static_cast<size_t>(used), line.size()) << line;
        EXPECT_EQ(number, i + 1);
        EXPECT_EQ(chapter, 1) << "three levels stay in the first chapter";
        EXPECT_GT(paid, 0) << "every level pays";
        EXPECT_EQ(done, i == 2 ? 1 : 0) << "the third win completes the first chapter";
        if (std::string(result) == "win") {
            ++wins;
            EXPECT_EQ(floor, floors) << "a win clears the top floor";
        } else {
            EXPECT_EQ(std::string(result), "loss");
        }
    }
    EXPECT_EQ(wins, 3) << "a new player wins the first chapter at the first try";
    EXPECT_EQ(lines.back(), "career done chapters=1/6 levels=3 wins=3 losses=0 talents=0");
    // The fallbacks differ from the expected values, 0 against 3 and 1 against 0, so a missing key
    // fails either check.
    EXPECT_EQ(engine::PlayerPrefs::GetInt("WinCountMailroom", 0), 3);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("Chapter1Reward2", 1), 0)
        << "the reached reward steps were claimed";
}

} // namespace
