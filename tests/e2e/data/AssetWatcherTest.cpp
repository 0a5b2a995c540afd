// Hot reload of the game's own data between two scene loads, from a copy of the assets folder.

#include "content/tools/AssetWatcher.h"
#include "content/GameContent.h"
#include "content/fight/FightContent.h"
#include "engine/core/AssetDatabase.h"
#include "engine/core/AssetPaths.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/testing/World.h"
#include "game/level/ChapterData.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

// Runs the game on a temporary copy of the assets and edits a chapter file between scene loads to
// see what the loaded data does. The fixture redirects the asset root to the copy, loads the data
// from it, and only then starts the watcher and registers the scenes. Edit changes the file on
// disk alone; the test expects the change to be taken up, or refused, at the next LoadScene.
// Everything redirected or watched is put back in TearDown, since the root and the database
// outlast a single test.
class AssetWatcherTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test runs going on at the same time apart. Tests within one process
        // share the name, hence the removal before the copy.
        dir_ = fs::temp_directory_path() / ("hb-watch-" + std::to_string(::getpid()));
        fs::remove_all(dir_);
        fs::copy(engine::AssetPaths::Root(), dir_, fs::copy_options::recursive);
        // Both reads of the root must come before SetRoot; afterwards Root() would name the copy,
        // and TearDown would restore the wrong folder.
        saved_ = engine::AssetPaths::Root();
        engine::AssetPaths::SetRoot(dir_.string());
        world_ = std::make_unique<engine::testing::World>();
        content::RegisterFightContent();
        const auto loaded = content::LoadGameData();
        ASSERT_TRUE(loaded.ok()) << loaded.error();
        content::WatchAssets(dir_.string());
        content::RegisterScenes();
    }
    void TearDown() override {
        // The objects go first, while the assets they may point to are still in the database.
        world_->runtime().DestroyAll();
        world_.reset();
        content::WatchAssets("");
        engine::AssetDatabase::Clear();
        engine::AssetPaths::SetRoot(saved_);
        fs::remove_all(dir_);
    }
    // Rewrites one asset file with `from` replaced by `to`, with a new modification time.
    void Edit(const std::string& file, const std::string& from, const std::string& to) {
        const fs::path path = dir_ / file;
        std::ifstream in(path);
        std::stringstream text;
        text << in.rdbuf();
        std::string s = text.str();
        const auto at = s.find(from);
        ASSERT_NE(at, std::string::npos) << from << " not in " << file;
        s.replace(at, from.size(), to);
        // The unnamed stream closes at the end of this statement. A later flush would overwrite
        // the time set on the next line.
        std::ofstream(path, std::ios::trunc) << s;
        // Two edits can fall within one tick of the file clock. The growing offset keeps them
        // apart: written at the same time t, the first gets t + 1 s and the second t + 2 s.
        fs::last_write_time(path, fs::last_write_time(path) + std::chrono::seconds(++bumps_));
    }
    bool BannerShown() { return world_->runtime().FindByName("DataErrorBanner") != nullptr; }

    fs::path dir_;
    std::string saved_;
    int bumps_ = 0;
    std::unique_ptr<engine::testing::World> world_;
};

TEST_F(AssetWatcherTest, AnEditBetweenTwoSceneLoadsIsUsedByTheSecondAndABrokenOneKeepsTheOldValue) {
    // Held through all the reloads below, so a reload has to refill this object and not replace
    // it.
    ChapterData* chapter = engine::AssetDatabase::Find<ChapterData>("Chapter1");
    ASSERT_NE(chapter, nullptr);
    ASSERT_EQ(chapter->floorCount, 3);
    ASSERT_TRUE(world_->LoadScene("MainMenu"));

    Edit("level/Chapter1.json", "\"floorCount\": 3", "\"floorCount\": 4");
    ASSERT_TRUE(world_->LoadScene("Gameplay"));
    EXPECT_EQ(engine::AssetDatabase::Find<ChapterData>("Chapter1"), chapter); // the same object
    EXPECT_EQ(chapter->floorCount, 4);
    EXPECT_FALSE(BannerShown());

    struct Broken {
        const char* from;
        const char* to;
        const char* message;
    };
    // Both cases start from the 4 set above: the first has the wrong type, the second the right
    // type but a forbidden value.
    const Broken edits[] = {
        {"\"floorCount\": 4", "\"floorCount\": \"five\"", "Chapter1.json: field 'floorCount'"},
        {"\"floorCount\": 4", "\"floorCount\": 0", "floorCount"}, // read cleanly, refused by the data check
    };
    for (const Broken& b : edits) {
        SCOPED_TRACE(b.to);
        Edit("level/Chapter1.json", b.from, b.to);
        // Made anew for each case and read before the mending load, so the count of 1 covers a
        // single failed reload.
        engine::Debug::Capture log;
        ASSERT_TRUE(world_->LoadScene("MainMenu"));
        // For the 0 case this also shows that a value which was read without trouble does not
        // reach the live chapter when the check refuses it.
        EXPECT_EQ(chapter->floorCount, 4);
        EXPECT_EQ(log.Count("asset reload failed, the old data stays"), 1);
        EXPECT_NE(content::CurrentAssetWatcher()->lastError().find(b.message), std::string::npos)
            << content::CurrentAssetWatcher()->lastError();
        EXPECT_TRUE(BannerShown());
        Edit("level/Chapter1.json", b.to, b.from); // mended: the next load is clean again
        ASSERT_TRUE(world_->LoadScene("MainMenu"));
        EXPECT_TRUE(content::CurrentAssetWatcher()->lastError().empty());
        EXPECT_FALSE(BannerShown());
    }
}

} // namespace
