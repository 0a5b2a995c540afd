// The start-up check of the game's data: a copy of the shipped assets with one file changed per case
// must be refused with a line naming the file, the field, what is allowed and what was found.

#include "content/GameDataCheck.h"
#include "content/GameContent.h"
#include "engine/core/AssetDatabase.h"
#include "engine/core/AssetPaths.h"
#include "engine/testing/World.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;

// Puts one or more faults into a temporary copy of the assets, loads the data and looks for the
// expected words in the error text. The fixture makes a fresh copy for each test and points the
// asset root at it, so the real files are not touched. Table tests save a file's text, break or
// remove the file, call LoadError and write the text back, which keeps the cases independent of
// each other. No scene or prefab is built: the checks stop at the result of LoadGameData.
std::string Read(const fs::path& file) {
    // If the file is missing the result is an empty string, not an error.
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void Write(const fs::path& file, const std::string& text) {
    // Opening the stream this way empties an existing file or creates a removed one, so the same
    // helper serves to edit a file and to bring a deleted one back.
    std::ofstream(file, std::ios::binary) << text;
}

class GameDataCheckTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() / ("hb-data-" + std::to_string(::getpid()));
        // The folder name is the same for all tests in this process, so anything left over has to
        // go before the copy.
        fs::remove_all(dir_);
        fs::copy(std::string(HB_SOURCE_DIR) + "/assets", dir_, fs::copy_options::recursive);
        saved_ = engine::AssetPaths::Root();
        engine::AssetPaths::SetRoot(dir_.string());
    }
    void TearDown() override {
        // The root goes back before the folder is deleted, so it never points at a folder that is
        // gone.
        engine::AssetPaths::SetRoot(saved_);
        engine::AssetDatabase::Clear();
        fs::remove_all(dir_);
    }
    // The asset root in use before the test; the root is shared by the whole process.
    std::string saved_;
    // Replaces `from` by `to` in one asset file (which must contain it).
    void Edit(const std::string& file, const std::string& from, const std::string& to) {
        std::string text = Read(dir_ / file);
        // Finds the first match only. The texts in the tables carry the shipped value, so a
        // changed asset is reported here and not as a puzzling load result.
        const auto at = text.find(from);
        ASSERT_NE(at, std::string::npos) << file << " has no " << from;
        Write(dir_ / file, text.replace(at, from.size(), to));
    }
    std::string LoadError() {
        // Each call loads the complete data set, so a fault in any other file would show up in the
        // returned text as well.
        const auto loaded = content::LoadGameData();
        EXPECT_FALSE(loaded.ok()) << "the broken data was accepted";
        return loaded.error();
    }

    engine::testing::World world_;
    fs::path dir_;
};

// The baseline for the other tests: if the untouched copy failed, an error after an edit would
// prove nothing about that edit.
TEST_F(GameDataCheckTest, TheShippedDataPasses) {
    const auto loaded = content::LoadGameData();
    EXPECT_TRUE(loaded.ok()) << loaded.error();
}

TEST_F(GameDataCheckTest, EachBadValueStopsTheStartWithALineNamingFileFieldLimitAndValue) {
    struct Case {
        const char* file;
        const char* from;
        const char* to;
        const char* expected;
    };
    // Limits are tried from both sides, with 0 and 1000000 for a range of 1 to 100; the message
    // prints the larger one as 1e+06. 1e999 lies beyond the largest double, about 1.8e308, and
    // must be refused while reading. In the prestige row the old list moves under a new key
    // "unused", so the file stays valid JSON while updateDatas is empty. The misspelt price is the
    // second pack of the first entry, hence the path updateDatas[0].UpgradePacks[1].
    const Case cases[] = {
        {"level/Chapter1.json", "\"floorCount\": 3", "\"floorCount\": 0",
         "Chapter1.json: field 'floorCount': must be from 1 to 100, found 0"},
        {"level/Chapter1.json", "\"floorCount\": 3", "\"floorCount\": 1000000",
         "Chapter1.json: field 'floorCount': must be from 1 to 100, found 1e+06"},
        {"level/Chapter1.json", "\"floorCount\": 3", "\"floorCount\": -2", "field 'floorCount'"},
        {"level/Chapter1.json", "\"chapterMaxReward\": 60", "\"chapterMaxReward\": -5",
         "Chapter1.json: field 'chapterMaxReward': must be at least 0, found -5"},
        {"level/Chapter1.json", "\"enemyHealth\": 22", "\"enemyHealth\": 0",
         "Chapter1.json: field 'enemyHealth': must be more than 0, found 0"},
        {"level/Chapter1.json", "\"enemyHealth\": 22", "\"enemyHealth\": -22", "field 'enemyHealth'"},
        {"level/Chapter1.json", "\"requiredWins\": 3", "\"requiredWins\": -1",
         "Chapter1.json: field 'requiredWins': must be at least 1, found -1"},
        {"level/Chapter2.json", "\"chapterIndex\": 2", "\"chapterIndex\": 1",
         "Chapter2.json: field 'chapterIndex': must differ from every other chapter's, found 1, as in"},
        {"level/Chapter2.json", "\"Open Office\"", "\"Mailroom\"",
         "Chapter2.json: field 'chapterName': must differ from every other chapter's, found \"Mailroom\""},
        {"level/Chapter1.json", "\"floorCount\": 3", "\"floorCount\": 3, \"floorCount\": 30",
         "Chapter1.json: field 'floorCount': the key 'floorCount' is given twice"},
        {"level/Chapter1.json", "\"enemyHealth\": 22", "\"enemyHealth\": 1e999",
         "Chapter1.json: field 'enemyHealth': the number 1e999 is out of range"},
        {"meta/TalentTreeStats.json", "\"coinBoosterPerLevel\": 0.01", "\"coinBoosterPerLevel\": -0.5",
         "TalentTreeStats.json: field 'coinBoosterPerLevel': must be at least 0, found -0.5"},
        {"player/PlayerStats.json", "\"baseHealth\": 100", "\"baseHealth\": 0",
         "PlayerStats.json: field 'baseHealth': must be more than 0, found 0"},
        {"level/CurrentChapterData.json", "\"chapterData\": \"Chapter1\"", "\"chapterData\": null",
         "CurrentChapterData.json: field 'chapterData': must name a chapter, found none"},
        {"economy/PrestigePrices.json", "\"updateDatas\"", "\"updateDatas\": [], \"unused\"",
         "PrestigePrices.json: field 'updateDatas': must give the price of a prestige, found none"},
        {"economy/PrestigePrices.json", "\"MeatPrice\"", "\"MeatPrize\"",
         "PrestigePrices.json: field 'updateDatas[0].UpgradePacks[1].upgradePack': no "
         "engine::Prefab<Vantor::MultiResourceUpdateSystem::ResourceUpgradePack> named 'MeatPrize' is "
         "registered (registered: CoinPrice, MeatPrice)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.file) + ": " + c.to);
        // Three rows in a row search for a floorCount of 3, so the shipped text has to be back
        // before the next one starts.
        const std::string original = Read(dir_ / c.file);
        Edit(c.file, c.from, c.to);
        EXPECT_THAT(LoadError(), HasSubstr(c.expected));
        Write(dir_ / c.file, original);
    }
}

TEST_F(GameDataCheckTest, AMissingRequiredAssetStopsTheStart) {
    // The wording differs by how the gap is noticed: a name that another file refers to gives "no
    // asset named", while an asset the check itself asks for gives "missing asset".
    const char* cases[][2] = {
        {"economy/Coins.json", "no asset named 'Coins'"}, // the chapters' reward steps name it
        {"level/CurrentChapterData.json", "missing asset 'CurrentChapterData'"},
        {"framework/GameStats.json", "missing asset 'GameStats'"},
    };
    for (const auto& [file, expected] : cases) {
        SCOPED_TRACE(file);
        // Saved before the removal; Write then creates the file anew for the next case.
        const std::string original = Read(dir_ / file);
        fs::remove(dir_ / file);
        EXPECT_THAT(LoadError(), HasSubstr(expected));
        Write(dir_ / file, original);
    }
}

TEST_F(GameDataCheckTest, EveryProblemGetsItsOwnLine) {
    Edit("level/Chapter1.json", "\"floorCount\": 3", "\"floorCount\": 0");
    // The old reward value slides under the added "unused" key, so whatever number the file holds,
    // the field now reads -1.
    Edit("level/Chapter3.json", "\"chapterMaxReward\"", "\"chapterMaxReward\": -1, \"unused\"");
    // The third fault is of another kind, a missing file, to show that the check goes on past bad
    // fields and reports everything together.
    fs::remove(dir_ / "framework/GameStats.json");
    const std::string error = LoadError();
    EXPECT_THAT(error, HasSubstr("Chapter1.json: field 'floorCount'"));
    EXPECT_THAT(error, HasSubstr("Chapter3.json: field 'chapterMaxReward'"));
    EXPECT_THAT(error, HasSubstr("missing asset 'GameStats'"));
    // Three problems make three lines with 2 line breaks between them and none at the end. A fault
    // that set off a further message would raise this count.
    EXPECT_EQ(std::count(error.begin(), error.end(), '\n'), 2) << error;
}

} // namespace
