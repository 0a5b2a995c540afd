// The designers' tuning files: a copy of the shipped assets with one file edited must change what
// the game builds (an enemy's walk, a floor's enemy count, the fighter's reach), and a malformed
// value must stop the start with a line naming the file and the field.

#include "content/GameContent.h"
#include "content/GameDataCheck.h"
#include "content/fight/FightContent.h"
#include "content/fight/FightTemplates.h"
#include "content/fight/FightTuning.h"
#include "content/level/ChapterTheme.h"
#include "content/level/FloorTemplate.h"
#include "content/level/FloorTuning.h"
#include "engine/core/AssetDatabase.h"
#include "engine/core/AssetPaths.h"
#include "engine/core/Debug.h"
#include "engine/core/Prefab.h"
#include "engine/physics/Collider.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/TextLabel3D.h"
#include "engine/testing/World.h"
#include "game/combat/PlayerAttacker.h"
#include "game/combat/SimpleTrigger.h"
#include "game/enemies/Enemy.h"
#include "game/enemies/EnemyAttacker.h"
#include "game/enemies/EnemyHealth.h"
#include "game/enemies/EnemyMovement.h"
#include "game/enemies/FloorEnemySpawner.h"
#include "game/level/BuildingDecoration.h"
#include "game/level/BuildingFloor.h"
#include "game/level/ChapterData.h"
#include "game/level/CurrentChapterData.h"
#include "game/player/Player.h"
#include "game/player/PlayerAutoMovement.h"
#include "game/player/PlayerStats.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;

// Builds enemies, floors and the fighter from an edited copy of the assets and compares the
// finished components with the edited numbers. Tests on the TuningFolder fixture change files
// first, then load the whole data set, and only then instantiate prefabs, because a file edit has
// no effect on data already loaded. The table tests load once per case, expect an error text and
// put the file back, so that one fault at a time is in the folder. The last test uses no folder:
// it works on an emptied asset database and checks what gets logged.
std::string Read(const fs::path& file) {
    // A file that cannot be opened gives an empty string; Edit then fails because the text it
    // looks for is not there.
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void Write(const fs::path& file, const std::string& text) {
    // The temporary stream closes at the end of the statement, so a load that follows sees the
    // whole text. Binary mode here and in Read means that a saved text goes back byte for byte.
    std::ofstream(file, std::ios::binary) << text;
}

// A private copy of the shipped assets folder that the game reads instead of the real one.
class TuningFolder : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() / ("hb-tuning-" + std::to_string(::getpid()));
        // Clears what an earlier test or a broken-off run with the same process id may have left;
        // otherwise old edits could mix with the new copy.
        fs::remove_all(dir_);
        // Copies from the source tree and not from the current asset root, so the starting point
        // does not depend on where the root points.
        fs::copy(std::string(HB_SOURCE_DIR) + "/assets", dir_, fs::copy_options::recursive);
        saved_ = engine::AssetPaths::Root();
        engine::AssetPaths::SetRoot(dir_.string());
    }
    void TearDown() override {
        // Built objects are destroyed before the database is cleared, so that none of them
        // outlives the assets it was built from. The world itself is a member and lasts until
        // after this function.
        world_.runtime().DestroyAll();
        engine::AssetPaths::SetRoot(saved_);
        engine::AssetDatabase::Clear();
        fs::remove_all(dir_);
    }
    // Replaces `from` by `to` in one asset file (which must contain it).
    void Edit(const std::string& file, const std::string& from, const std::string& to) {
        std::string text = Read(dir_ / file);
        // Only the first match is replaced, so the text must be unique in the file or its first
        // occurrence must be the one meant.
        const auto at = text.find(from);
        ASSERT_NE(at, std::string::npos) << file << " has no " << from;
        Write(dir_ / file, text.replace(at, from.size(), to));
    }
    // For tests whose edits are valid. A failure prints the loader's message but leaves only this
    // function, not the test.
    void Load() {
        const auto loaded = content::LoadGameData();
        ASSERT_TRUE(loaded.ok()) << loaded.error();
    }
    std::string LoadError() {
        const auto loaded = content::LoadGameData();
        // This has to be an EXPECT: gtest's ASSERT macros return without a value and do not
        // compile in a function that returns a string.
        EXPECT_FALSE(loaded.ok()) << "the broken data was accepted";
        return loaded.error();
    }
    // Makes the named chapter the current one. It looks both assets up in the database, so it must
    // come after Load, and before the floor is built, because a floor takes its tuning from the
    // current chapter.
    void PlayChapter(const char* name) {
        auto* current = engine::AssetDatabase::Find<CurrentChapterData>("CurrentChapterData");
        ASSERT_NE(current, nullptr);
        current->chapterData = engine::AssetDatabase::Find<ChapterData>(name);
        ASSERT_NE(current->chapterData, nullptr) << name;
    }
    // Builds one floor for the current chapter and hands out its spawner, or null if the floor
    // could not be built; callers must check. The floor stays in the world until TearDown destroys
    // it.
    FloorEnemySpawner* BuildFloorSpawner() {
        BuildingFloor* floor = engine::Instantiate(content::FloorPrefab());
        return floor ? floor->gameObject()->GetComponent<FloorEnemySpawner>() : nullptr;
    }

    // A fixed seed keeps the world's random choices the same from run to run.
    engine::testing::World world_{{.seed = 3}};
    fs::path dir_;
    std::string saved_;
};

using EnemyKindDataTest = TuningFolder;
using FighterTuningTest = TuningFolder;
using FloorTuningTest = TuningFolder;
using GameDataCheckTuningTest = TuningFolder;
using ChapterThemeTest = TuningFolder;

TEST_F(EnemyKindDataTest, EditedNumbersReachTheBuiltEnemy) {
    // The search text includes the shipped number on purpose. If a designer changes 2.6 in the
    // real file, Edit fails here by name and the test does not go on with an edit that was never
    // made.
    Edit("enemies/HeavyBruiser.json", "\"walkSpeed\": 2.6", "\"walkSpeed\": 7.25");
    Edit("enemies/HeavyBruiser.json", "\"attackRange\": 1.3", "\"attackRange\": 2.5");
    Edit("enemies/HeavyBruiser.json", "\"baseHealth\": 70", "\"baseHealth\": 95");
    Load();
    Enemy* enemy = engine::Instantiate(content::HeavyBruiserPrefab());
    ASSERT_NE(enemy, nullptr);
    // The file's walkSpeed ends up in a field of another name, accelerationSpeed, on the movement
    // component.
    EXPECT_FLOAT_EQ(enemy->gameObject()->GetComponent<EnemyMovement>()->accelerationSpeed, 7.25f);
    EXPECT_FLOAT_EQ(enemy->gameObject()->GetComponent<EnemyAttacker>()->attackRange, 2.5f);
    EXPECT_FLOAT_EQ(enemy->gameObject()->GetComponent<EnemyHealth>()->baseHealth, 95.0f);
    // The other kinds keep their own numbers.
    Enemy* brawler = engine::Instantiate(content::LightBrawlerPrefab());
    EXPECT_FLOAT_EQ(brawler->gameObject()->GetComponent<EnemyMovement>()->accelerationSpeed, 5.5f);
}

TEST_F(EnemyKindDataTest, ANewKindFileIsWhatAChapterListsByName) {
    // The file borrows the template of one kind and the look of another, and gives only a shirt
    // colour and a speed of its own. No C++ code knows the name "Sprinter", so the kind can only
    // come from the data.
    Write(dir_ / "enemies/Sprinter.json", R"({ "type": "EnemyKind", "name": "Sprinter",
        "template": "LightBrawler", "look": "Gunner", "shirt": [0.9, 0.2, 0.6], "walkSpeed": 11 })");
    // The original key and its comma are kept and the list is added behind them, so the file stays
    // valid JSON.
    Edit("level/Chapter1.json", "\"chapterIndex\": 1,",
         "\"chapterIndex\": 1, \"enemyKinds\": [\"Sprinter\"],");
    Load();
    const auto* chapter = engine::AssetDatabase::Find<ChapterData>("Chapter1");
    ASSERT_EQ(chapter->enemyKinds.size(), 1u);
    // The chapter holds a pointer to the prefab, so the enemy is built straight from the list,
    // with no lookup by kind in code.
    Enemy* enemy = engine::Instantiate(*chapter->enemyKinds[0]);
    ASSERT_NE(enemy, nullptr);
    EXPECT_EQ(enemy->gameObject()->name, "Sprinter");
    EXPECT_FLOAT_EQ(enemy->gameObject()->GetComponent<EnemyMovement>()->accelerationSpeed, 11.0f);
    EXPECT_FLOAT_EQ(enemy->gameObject()->GetComponent<EnemyHealth>()->baseHealth, 30.0f)
        << "a field left out keeps its default";
}

TEST_F(FighterTuningTest, AWiderMeleeVolumeWidensTheFightersReach) {
    // Only the first of the three numbers changes, from 3.2 to 4.5. It is the width, and the check
    // below reads it back as size.x of the trigger's box.
    Edit("player/FighterTuning.json", "\"meleeVolume\": [3.2, 2.0, 1.6]", "\"meleeVolume\": [4.5, 2.0, 1.6]");
    Edit("player/FighterTuning.json", "\"moveSpeed\": 6.5", "\"moveSpeed\": 8");
    // The shipped list has one move; with a second added, the fighter must start with 2 attacks.
    Edit("player/FighterTuning.json", "[\"SimplePunch\"]", "[\"SimplePunch\", \"KneeAttack\"]");
    Load();
    Player* fighter = engine::Instantiate(content::FighterPrefab());
    ASSERT_NE(fighter, nullptr);
    auto* attacker = fighter->gameObject()->GetComponent<PlayerAttacker>();
    // Fatal, because the next line reads the collider through this reference.
    ASSERT_TRUE(attacker->meleeTrigger);
    EXPECT_FLOAT_EQ(attacker->meleeTrigger->gameObject()->GetComponent<engine::BoxCollider>()->size.x, 4.5f);
    EXPECT_EQ(attacker->attacks.size(), 2u);
    EXPECT_FLOAT_EQ(fighter->gameObject()->GetComponent<PlayerAutoMovement>()->moveSpeed, 8.0f);
}

TEST_F(FloorTuningTest, TheDefaultFloorAndAChaptersOwnFloorSetTheEnemyCount) {
    // Raised from 3 to 5 so that the count shows the file was read; 3 is also what a floor gets
    // when it has no data at all.
    Edit("level/DefaultFloor.json", "\"spawnCount\": 3", "\"spawnCount\": 5");
    // The new file is tied to its chapter by the "chapter" field. All its values differ from the
    // default floor's, so a mix-up of the two would show.
    Write(dir_ / "level/Chapter2Floor.json", R"({ "type": "FloorTuning", "name": "Chapter2Floor",
        "chapter": "Chapter2", "enemyKinds": ["Gunner"], "spawnCount": 8, "spawnRate": 0.5,
        "decorations": ["Lounge"] })");
    Load();
    PlayChapter("Chapter1");
    FloorEnemySpawner* plain = BuildFloorSpawner();
    ASSERT_NE(plain, nullptr);
    // Chapter 1 has no floor file of its own and gets the edited default: the new count of 5, with
    // the untouched rate and the three kinds.
    EXPECT_EQ(plain->spawnCount, 5);
    EXPECT_FLOAT_EQ(plain->spawnRate, 1.6f);
    EXPECT_EQ(plain->enemiesPrefabs.size(), 3u);

    // There is no second Load: switching the chapter is enough, as the tuning is chosen when the
    // floor is built.
    PlayChapter("Chapter2");
    FloorEnemySpawner* own = BuildFloorSpawner();
    ASSERT_NE(own, nullptr);
    EXPECT_EQ(own->spawnCount, 8);
    EXPECT_FLOAT_EQ(own->spawnRate, 0.5f);
    ASSERT_EQ(own->enemiesPrefabs.size(), 1u);
    // Compares addresses, so the entry must be the very prefab that GunnerPrefab() returns and not
    // an equal copy.
    EXPECT_EQ(own->enemiesPrefabs[0], &content::GunnerPrefab());
    const auto& themes = own->gameObject()->GetComponent<BuildingDecoration>()->buildingDecotation;
    ASSERT_EQ(themes.size(), 1u);
    EXPECT_EQ(themes[0]->name, "Lounge");
}

// Each chapter's floors wear its theme: wall colour, sign and props; a chapter without one keeps the
// plain office look.
TEST_F(ChapterThemeTest, EachChaptersFloorsWearItsThemeAndAChapterWithoutOneLooksPlain) {
    // This leaves Chapter4 without a theme. The Load that follows must still succeed: a theme is
    // optional, unlike the tuning files whose removal is tested further down.
    fs::remove(dir_ / "level/themes/BoardroomTheme.json");
    Load();
    struct Case {
        const char* chapter;
        const char* sign; // empty: no sign
        const char* prop; // a piece of the chapter's props (null: none)
        engine::Color wall;
    };
    // The expected colours repeat the theme files' numbers. The last row takes its colour from a
    // default ChapterTheme, so it follows along if the plain look changes.
    const Case cases[] = {
        {"Chapter1", "Mailroom", "Parcel", engine::Color(0.93f, 0.86f, 0.72f)},
        {"Chapter3", "Server Farm", "Rack", engine::Color(0.46f, 0.52f, 0.62f)},
        {"Chapter4", "", nullptr, content::ChapterTheme().wallColor},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.chapter);
        PlayChapter(c.chapter);
        BuildingFloor* floor = engine::Instantiate(content::FloorPrefab());
        ASSERT_NE(floor, nullptr);
        engine::Transform* t = floor->transform();
        EXPECT_EQ(t->Find("BackWall")->gameObject()->GetComponent<engine::MeshRenderer>()->material()->color,
                  c.wall);
        engine::Transform* sign = t->Find("ChapterSignText");
        if (*c.sign) {
            ASSERT_NE(sign, nullptr);
            EXPECT_EQ(sign->gameObject()->GetComponent<engine::TextLabel3D>()->text(), c.sign);
        } else {
            EXPECT_EQ(sign, nullptr);
        }
        engine::Transform* props = t->Find("ChapterProps");
        // The props node must exist even for a chapter without a theme; it is just empty then.
        ASSERT_NE(props, nullptr);
        // Both sides are yes-or-no answers. For Chapter3 "Rack" must be found. Chapter4 names no
        // prop, so "Parcel" is looked up instead and must be absent.
        EXPECT_EQ(props->Find(c.prop ? c.prop : "Parcel") != nullptr, c.prop != nullptr);
        if (!c.prop) {
            EXPECT_TRUE(props->children().empty());
        }
        // Removes this case's floor so that the floors do not pile up in the world over the loop.
        engine::Destroy(floor->gameObject());
    }
}

TEST_F(GameDataCheckTuningTest, MalformedTuningStopsTheStartNamingFileAndField) {
    // The expected text is matched as a part of the error, so a row can give the full sentence or
    // just the file and the field.
    struct Case {
        const char* file;
        const char* from;
        const char* to;
        const char* expected;
    };
    // The rows cover values out of range, wrong types, lists of the wrong length, unknown names
    // and a clash between two files. A bodySize of [0.6, 1.7] must be refused with "found 2
    // numbers". In the last row the open office theme claims Chapter1, which the mailroom theme
    // already has; as either file might be reported, that row names no file.
    const Case cases[] = {
        {"enemies/LightBrawler.json", "\"walkSpeed\": 5.5", "\"walkSpeed\": 0",
         "LightBrawler.json: field 'walkSpeed': must be more than 0, found 0"},
        {"enemies/LightBrawler.json", "\"walkSpeed\": 5.5", "\"walkSpeed\": \"fast\"",
         "LightBrawler.json: field 'walkSpeed'"},
        {"enemies/LightBrawler.json", "\"bodySize\": [0.6, 1.7, 0.6]", "\"bodySize\": [0.6, 1.7]",
         "LightBrawler.json: field 'bodySize': must be a list of 3 numbers [x, y, z], found 2 numbers"},
        {"enemies/Gunner.json", "\"template\": \"Gunner\"", "\"template\": \"Ninja\"",
         "Gunner.json: field 'template': must be one of \"LightBrawler\", \"HeavyBruiser\", \"Gunner\", "
         "found \"Ninja\""},
        {"enemies/Gunner.json", "\"look\": \"Gunner\"", "\"look\": \"Pirate\"", "Gunner.json: field 'look'"},
        {"enemies/Gunner.json", "\"flashColor\": [1.0, 0.9, 0.8]", "\"flashColor\": [1.0, 9, 0.8]",
         "Gunner.json: field 'flashColor': each colour part must be from 0 to 1"},
        {"enemies/HeavyBruiser.json", "\"deathEffects\": [\"DeathDust\", \"DeathStars\"]",
         "\"deathEffects\": [\"DeathDust\", \"Confetti\"]", "HeavyBruiser.json: field 'deathEffects[1]'"},
        {"player/FighterTuning.json", "\"meleeVolume\": [3.2, 2.0, 1.6]", "\"meleeVolume\": [0, 2.0, 1.6]",
         "FighterTuning.json: field 'meleeVolume': must be more than 0, found 0"},
        {"player/FighterTuning.json", "[\"SimplePunch\"]", "[]",
         "FighterTuning.json: field 'startingMoves': must list at least one move, found none"},
        {"level/DefaultFloor.json", "\"spawnCount\": 3", "\"spawnCount\": 0",
         "DefaultFloor.json: field 'spawnCount': must be from 1 to 100, found 0"},
        {"level/DefaultFloor.json", "\"spawnRate\": 1.6", "\"spawnRate\": -1",
         "DefaultFloor.json: field 'spawnRate': must be at least 0, found -1"},
        {"level/DefaultFloor.json", "\"Storage\"]", "\"Garage\"]",
         "DefaultFloor.json: field 'decorations': each theme must be \"Office\", \"Lounge\" or \"Storage\", "
         "found \"Garage\""},
        {"level/themes/MailroomTheme.json", "\"wallColor\": [0.93, 0.86, 0.72]",
         "\"wallColor\": [0.93, 1.5, 0.72]",
         "MailroomTheme.json: field 'wallColor': each colour part must be from 0 to 1"},
        {"level/themes/MailroomTheme.json", "\"lightTint\": [1.0, 0.96, 0.88]", "\"lightTint\": \"warm\"",
         "MailroomTheme.json: field 'lightTint'"},
        {"level/themes/MailroomTheme.json", "[\"Parcels\"]", "[\"Parcels\", \"Aquarium\"]",
         "MailroomTheme.json: field 'props': each prop set must be one of \"Parcels\", \"Posters\", "
         "\"ServerRacks\", \"Paintings\", \"Chandelier\", \"SkyGarden\", found \"Aquarium\""},
        {"level/themes/MailroomTheme.json", "\"chapter\": \"Chapter1\"", "\"chapter\": null",
         "MailroomTheme.json: field 'chapter': must name a chapter, found null"},
        {"level/themes/OpenOfficeTheme.json", "\"chapter\": \"Chapter2\"", "\"chapter\": \"Chapter1\"",
         "field 'chapter': must differ from every other chapter theme's, found \"Chapter1\""},
    };
    for (const Case& c : cases) {
        // Several rows change the same file, so the new text is added to the trace to tell which
        // row failed.
        SCOPED_TRACE(std::string(c.file) + ": " + c.to);
        // Put back at the end of the loop. Without that, the first row would leave walkSpeed at 0,
        // and the second row's search for 5.5 would fail.
        const std::string original = Read(dir_ / c.file);
        Edit(c.file, c.from, c.to);
        EXPECT_THAT(LoadError(), HasSubstr(c.expected));
        Write(dir_ / c.file, original);
    }
}

TEST_F(GameDataCheckTuningTest, AMissingTuningFileStopsTheStartNamingIt) {
    // The message joins a fixed "a" and the type's name, so "a EnemyKind" has to be matched just
    // as it stands.
    const char* cases[][2] = {
        {"enemies/Gunner.json", "missing asset 'Gunner' (a EnemyKind)"},
        {"player/FighterTuning.json", "missing asset 'FighterTuning' (a FighterTuning)"},
        {"level/DefaultFloor.json", "missing asset 'DefaultFloor' (a FloorTuning)"},
    };
    for (const auto& [file, expected] : cases) {
        SCOPED_TRACE(file);
        // The text must be read before the file is removed, since this string is then all that is
        // left to restore it from.
        const std::string original = Read(dir_ / file);
        fs::remove(dir_ / file);
        EXPECT_THAT(LoadError(), HasSubstr(expected));
        Write(dir_ / file, original);
    }
}

// Runs without the folder fixture and never loads the game data, so the lookups meet an almost
// empty database.
TEST(RequiredAssetTest, AMissingOrMistypedAssetIsLoggedByNameNotPassedOverQuietly) {
    engine::testing::World world;
    content::RegisterFightContent();
    // Cleared after the content is registered, so that the PlayerStats created next is the one
    // asset the lookups can meet.
    engine::AssetDatabase::Clear();
    engine::AssetDatabase::Create<PlayerStats>("FighterTuning"); // the right name, the wrong type
    engine::Debug::Capture log;

    // A wrong type gives null just like a missing asset; only the logged line tells the two apart.
    EXPECT_EQ(content::RequiredAsset<content::FighterTuning>("FighterTuning"), nullptr);
    EXPECT_TRUE(log.Contains("asset 'FighterTuning' must be a FighterTuning, found a PlayerStats"));
    EXPECT_EQ(content::RequiredAsset<CurrentChapterData>("CurrentChapterData"), nullptr);
    EXPECT_TRUE(log.Contains("missing asset 'CurrentChapterData' (a CurrentChapterData)"));

    // Without its data a floor is still built with the shipped defaults, and the fault is logged.
    log.Clear();
    BuildingFloor* floor = engine::Instantiate(content::FloorPrefab());
    ASSERT_NE(floor, nullptr);
    // The built-in default is 3, the same as the shipped file's count, so a floor without data
    // spawns as many enemies as usual.
    EXPECT_EQ(floor->gameObject()->GetComponent<FloorEnemySpawner>()->spawnCount, 3);
    EXPECT_TRUE(log.Contains("missing asset 'DefaultFloor' (a FloorTuning)"));
    // No fixture cleans up here. The objects go before the database, which is shared by the whole
    // process and would otherwise pass the wrongly typed asset on to the next test.
    world.runtime().DestroyAll();
    engine::AssetDatabase::Clear();
}

} // namespace
