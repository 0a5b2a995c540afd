// Whole levels played headless and seeded from the menu with the game's own scenes, templates and data,
// with the stored settings in a real file.

#include "content/GameContent.h"
#include "content/autoplay/AutoPlayer.h"
#include "content/fight/FightContent.h"
#include "engine/core/AssetDatabase.h"
#include "engine/core/Clock.h"
#include "engine/core/PlayerPrefs.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/testing/World.h"
#include "game/audio/AnalyticsSdk.h"
#include "game/level/ChapterData.h"
#include "game/weapons/CollectAndActivateSpawner.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

using ::testing::Contains;
using ::testing::HasSubstr;
using ::testing::StartsWith;

namespace {

namespace fs = std::filesystem;

// RunChild sets this variable to the path of the settings file and StoredProgress reads it;
// without it that test skips itself.
constexpr const char* kChildPrefs = "HB_LEVEL_CHILD_PREFS";

// Gives each test its own folder, settings file and world with seed 7. SetUp opens the settings
// and loads the content, Play drives a run to its end, and the tests then compare the player's
// result, the captured events and the stored values.
struct LevelPlaythrough : ::testing::Test {
    fs::path dir;
    std::string prefs;
    // Held by pointer because TheSameSeedPlaysTheSameLevel destroys the world and builds a second
    // one within a single test.
    std::unique_ptr<engine::testing::World> world;
    // Shared with AnalyticsSdk in SetUp, so the fixture can still read the events after a run.
    std::shared_ptr<CapturingAnalyticsSdk> sdk = std::make_shared<CapturingAnalyticsSdk>();
    // Null until Play sets it, so FloorLines may be called only after Play.
    content::AutoPlayer* player = nullptr;

    void SetUp() override {
        // The process id and the test name keep test processes running side by side, and the tests
        // within one process, out of each other's settings.
        dir = fs::temp_directory_path() / ("hb-level-" + std::to_string(::getpid()) + "-" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Process ids are reused: a folder left by an earlier run would bring its old coins and
        // win counts into this one.
        fs::remove_all(dir);
        fs::create_directories(dir);
        prefs = (dir / "prefs.sqlite3").string();
        // Built before the first ASSERT, because GoogleTest runs TearDown even after a fatal
        // failure in SetUp, and TearDown dereferences the world.
        world = std::make_unique<engine::testing::World>(engine::testing::WorldOptions{.seed = 7});
        ASSERT_TRUE(engine::PlayerPrefs::Open(prefs));
        // Today's daily reward is already collected: these runs count the level's payout alone.
        engine::PlayerPrefs::SetString("LastLoginTime", engine::Clock::Today().ToString());
        AnalyticsSdk::Install(sdk);
        content::RegisterFightContent();
        std::string error;
        ASSERT_TRUE(content::LoadGameData(error)) << error;
        content::RegisterScenes();
    }
    void TearDown() override {
        // Objects go first, while the world, the settings and the assets they may use still exist.
        // The folder goes last, after the settings file in it is closed.
        world->runtime().DestroyAll();
        world.reset();
        // The first test has already closed the settings itself, so Close has to accept a second
        // call.
        engine::PlayerPrefs::Close();
        AnalyticsSdk::Install(nullptr);
        engine::AssetDatabase::Clear();
        fs::remove_all(dir);
    }

    /// Plays one level of a chapter from the start of the game until the player quits.
    const content::AutoPlayResult& Play(int chapter, float maxSeconds = 400,
                                        std::function<void()> eachFrame = {}) {
        content::AutoPlayOptions options;
        options.chapter = chapter;
        // Swallows the progress reports; the tests read the same run from result.lines instead.
        options.report = [](const std::string&) {};
        // The player is started before the first scene loads, so it is there from the Loading
        // scene on.
        player = content::StartAutoPlayer(options);
        EXPECT_TRUE(world->LoadScene("Loading"));
        // The limit counts frames at 60 per second: the default 400 s gives 24000 steps. This is
        // an EXPECT because ASSERT can't be used in a function that returns a value; after a
        // timeout the caller still gets the result and has to check finished.
        EXPECT_TRUE(world->StepUntil(
            [&eachFrame] {
                // The default is an empty std::function, and calling that would throw.
                if (eachFrame) eachFrame();
                return engine::Application::quitRequested;
            },
            static_cast<int>(maxSeconds * 60)))
            << "the run did not end within " << maxSeconds << " s of game time";
        // A reference into the player, not a copy: a caller that destroys the objects has to copy
        // what it needs first.
        return player->result;
    }
    std::vector<std::string> FloorLines() const {
        std::vector<std::string> out;
        // Searching backwards from position 0 can match only at the very start, so "floor 1/3:
        // ..." is taken while "result: defeat on floor 1" is not.
        for (const auto& l : player->result.lines)
            if (l.rfind("floor ", 0) == 0) out.push_back(l);
        return out;
    }
    /// Runs this test program again as a second process that checks the stored settings.
    int RunChild(const std::string& expectations) const {
        // The child replaces itself with a fresh copy of the test program, so it inherits nothing
        // this process holds in memory and can know the progress only from the file.
        const pid_t pid = ::fork();
        // Code after execl runs only if execl failed. Then _exit ends the child at once, without
        // the parent's exit handlers or a second flush of its buffers, and 127 makes the caller's
        // comparison with 0 fail.
        if (pid == 0) {
            ::setenv(kChildPrefs, prefs.c_str(), 1);
            ::setenv("HB_LEVEL_CHILD_EXPECT", expectations.c_str(), 1);
            ::execl("/proc/self/exe", "e2e_tests", "--gtest_filter=StoredProgress.SeenByASecondProcess",
                    nullptr);
            ::_exit(127);
        }
        int status = 0;
        ::waitpid(pid, &status, 0);
        // The test program exits with 0 only if nothing failed. A child ended by a signal has no
        // exit code and is reported as -1.
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
};

TEST_F(LevelPlaythrough, AThreeFloorChapterIsWonCountedPaidAndStored) {
    const content::AutoPlayResult& result = Play(1);
    ASSERT_TRUE(result.finished);
    EXPECT_TRUE(result.victory);
    EXPECT_EQ(result.floor, 3);
    EXPECT_EQ(result.winCount, 1);
    const std::vector<std::string> floors = FloorLines();
    // Fatal, because the loop below indexes three entries.
    ASSERT_EQ(floors.size(), 3u);
    for (int i = 0; i < 3; ++i) {
        EXPECT_THAT(floors[static_cast<size_t>(i)],
                    StartsWith("floor " + std::to_string(i + 1) + "/3: 3 enemies killed"));
        EXPECT_THAT(floors[static_cast<size_t>(i)], HasSubstr("fighter health "));
    }
    EXPECT_THAT(result.lines.back(), StartsWith("result: victory, coins earned 60, \"Mailroom\" wins 1"));
    EXPECT_EQ(engine::SceneManager::GetActiveScene().name, "MainMenu") << "continue went back to the menu";

    // Compares the whole list, so an extra, missing or reordered event fails too.
    EXPECT_EQ(sdk->events, (std::vector<std::string>{
                               "Progression:Mailroom:0_start", "UniqueProgression:Mailroom:0_start",
                               "Progression:Mailroom:0_complete", "UniqueProgression:Mailroom:0_complete"}));
    EXPECT_EQ(engine::PlayerPrefs::GetInt("GameStatsWin", 0), 1);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("GameStatsPlayPress", 0), 1);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("WinCountMailroom", 0), 1);
    EXPECT_FLOAT_EQ(engine::PlayerPrefs::GetFloat("Coins", 0), 60);
    // Three floors with 3 enemies killed on each make 9.
    EXPECT_FLOAT_EQ(engine::PlayerPrefs::GetFloat("KillCounter", 0), 9);

    // This process lets go of the file before the second one opens it, so what the child reads
    // must have reached the file by then.
    engine::PlayerPrefs::Close();
    EXPECT_EQ(RunChild("GameStatsWin=1;WinCountMailroom=1;Coins=60;KillCounter=9;GameStatsLose=0"), 0)
        << "a second process on the same file sees the stored progress";
}

TEST_F(LevelPlaythrough, OverwhelmingEnemiesLoseTheFirstFloorAndTheLossNamesIt) {
    // Added to the loaded assets under index 99, which is the number Play is given below to choose
    // it.
    auto* brutal = engine::AssetDatabase::Create<ChapterData>("BrutalChapter");
    brutal->chapterName = "Brutal";
    brutal->chapterIndex = 99;
    brutal->floorCount = 3;
    brutal->enemyHealth = 5000;
    brutal->enemyDamage = 60;
    brutal->chapterMaxReward = 10;
    // Without pickups: the power weapons' knock-backs can throw even these enemies out of the floor.
    const content::AutoPlayResult& result = Play(99, 400, [] {
        // Runs on each frame and not just once, so spawners that turn up after the start are
        // switched off as well.
        for (auto* spawner : engine::FindObjectsOfType<CollectAndActivateSpawner>())
            spawner->gameObject()->SetActive(false);
    });
    ASSERT_TRUE(result.finished);
    EXPECT_FALSE(result.victory);
    EXPECT_EQ(result.floor, 1);
    EXPECT_EQ(result.winCount, 0);
    // Fatal, because the next check reads the first entry.
    ASSERT_EQ(FloorLines().size(), 1u);
    EXPECT_THAT(FloorLines()[0], HasSubstr("fighter health 0/100"));
    EXPECT_THAT(result.lines.back(), StartsWith("result: defeat on floor 1, coins earned 10"));
    // The number at the end is the floor the run was lost on. Unlike the win test, this one allows
    // other events around it.
    EXPECT_THAT(sdk->events, Contains("Progression:Brutal:0_lose_1"));
    EXPECT_THAT(sdk->events, Contains("UniqueProgression:Brutal:0_lose_1"));
    EXPECT_EQ(engine::PlayerPrefs::GetInt("GameStatsLose", 0), 1);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("GameStatsWin", 0), 0);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("WinCountBrutal", 0), 0);
    EXPECT_FLOAT_EQ(engine::PlayerPrefs::GetFloat("LoseCounter", 0), 1);
    EXPECT_FLOAT_EQ(engine::PlayerPrefs::GetFloat("Coins", 0), 10) << "a loss pays too";
}

TEST_F(LevelPlaythrough, TheSameSeedPlaysTheSameLevel) {
    // Copies the lines, since the player they belong to does not outlive the teardown that
    // follows.
    const std::vector<std::string> first = Play(2).lines;
    world->runtime().DestroyAll();
    world.reset();
    engine::PlayerPrefs::Close();
    // Removed only after Close, so the second run starts without the coins and counts of the
    // first; stored progress could otherwise change how it plays.
    fs::remove(prefs);
    // Has to be the same seed as in SetUp, or the comparison means nothing. The loaded game data
    // is kept and not read again.
    world = std::make_unique<engine::testing::World>(engine::testing::WorldOptions{.seed = 7});
    ASSERT_TRUE(engine::PlayerPrefs::Open(prefs));
    engine::PlayerPrefs::SetString("LastLoginTime", engine::Clock::Today().ToString()); // as the first run
    content::RegisterScenes();
    const std::vector<std::string> second = Play(2).lines;
    EXPECT_EQ(first, second);
    // Two runs that both broke off at once would also be equal; this asks for a run with some
    // content.
    EXPECT_GE(first.size(), 3u);
}

// The second process of AThreeFloorChapterIsWonCountedPaidAndStored; skipped when run on its own.
TEST(StoredProgress, SeenByASecondProcess) {
    const char* path = std::getenv(kChildPrefs);
    const char* expect = std::getenv("HB_LEVEL_CHILD_EXPECT");
    // Both variables are missing in a normal run of the whole program, which then skips here
    // before touching any settings.
    if (!path || !expect) GTEST_SKIP() << "runs only as the second process of a playthrough";
    engine::testing::World world;
    ASSERT_TRUE(engine::PlayerPrefs::Open(path));
    std::string wanted = expect;
    size_t start = 0;
    // Walks a list of key=number items split by semicolons. In "GameStatsWin=1;Coins=60" the first
    // semicolon is at 14, so the first item is characters 0 to 13 and the next starts at 15. The
    // last item has no semicolon and ends at the end of the text, which puts start past the size
    // and ends the loop.
    while (start < wanted.size()) {
        size_t end = wanted.find(';', start);
        if (end == std::string::npos) end = wanted.size();
        const std::string item = wanted.substr(start, end - start);
        const size_t eq = item.find('=');
        const std::string key = item.substr(0, eq);
        // The part after the equals sign has to be a number: std::stof throws on anything else,
        // which fails the test.
        const float want = std::stof(item.substr(eq + 1));
        // Counters are stored as integers, resources as floats; a key of the other type reads as the default.
        const int asInt = engine::PlayerPrefs::GetInt(key, std::numeric_limits<int>::min());
        // The smallest int serves as the mark for "no integer here". A key found as neither type
        // ends up as 0, so an expectation such as GameStatsLose=0 also holds for a counter that
        // was never written.
        const float got = asInt != std::numeric_limits<int>::min() ? static_cast<float>(asInt)
                                                                   : engine::PlayerPrefs::GetFloat(key, 0);
        EXPECT_FLOAT_EQ(got, want) << key;
        start = end + 1;
    }
    engine::PlayerPrefs::Close();
}

} // namespace
