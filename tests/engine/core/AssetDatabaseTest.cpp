/*
 * Exercises loading game data from JSON: each file becomes one named object of a registered type,
 * which reads its own fields through an AssetReader. References between assets are resolved once
 * the whole batch is known, then OnEnable runs, and an error anywhere discards the batch. The
 * sample types cover the kinds of field the reader supports, and their OnEnable records what was
 * visible at that moment. The database and the sprite registry are static state shared by the
 * tests, so the fixture empties both before and after each one. The later tests cover lookups,
 * assets made in code, disk errors and reloading in place.
 */
#include "engine/core/AssetDatabase.h"

#include "engine/core/Debug.h"
#include "engine/core/NamedRegistry.h"
#include "engine/core/ScriptableObject.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace asset_test {

using engine::AssetReader;

/// Stands in for a sprite: something assets name but that is not an asset.
struct TestSprite {
    std::string label;
};

// Its one field is required, so a file of this type, or of RareItem, fails to load without a
// "value".
class TestItem : public engine::ScriptableObject {
public:
    int value = 0;
    void Deserialize(AssetReader& reader) override { reader.RequiredField("value", value); }
};

// Adds no fields. It exists so that references and lookups can tell a base type from a derived
// one.
class RareItem : public TestItem {};

// A plain record nested in a chapter, not an asset: it has no type or name in the JSON, and needs
// only a Deserialize method for the reader to fill it. Fields left out keep the defaults given
// here.
struct TestReward {
    std::string kind = "coins";
    int amount = 0;
    TestItem* item = nullptr;
    void Deserialize(AssetReader& reader) {
        reader.Field("kind", kind);
        reader.Field("amount", amount);
        reader.Field("item", item);
    }
};

// Has fields for scalars, lists, nested lists, records, asset references and registered sprites.
// Several defaults are deliberately not zero, so that a field left out of the JSON can be told
// from one that was reset.
class TestChapter : public engine::ScriptableObject {
public:
    int floorCount = 3;
    float enemyHealth = 10.0f;
    float enemyDamage = 1.5f;
    bool boss = false;
    std::string title = "untitled";
    // A default that is not empty shows that a list in the file replaces the old contents: reading
    // [1, -2, 3] gives three elements, not four.
    std::vector<int> waves{9};
    std::vector<float> speeds;
    std::vector<bool> flags;
    std::vector<std::string> tags;
    std::vector<std::vector<int>> grid;
    std::vector<TestReward> rewards;
    TestItem* mainItem = nullptr;
    RareItem* rare = nullptr;
    std::vector<TestItem*> items;
    // A reference to its own type lets two chapters point at each other.
    TestChapter* next = nullptr;
    TestSprite* icon = nullptr;
    const TestSprite* banner = nullptr;
    std::vector<TestSprite*> badges;

    // These three record what OnEnable saw. A value of -1 means that OnEnable has not run or that
    // mainItem was null when it did.
    int enableCalls = 0;
    int mainItemValueAtEnable = -1;
    std::string nextNameAtEnable;

    void Deserialize(AssetReader& reader) override {
        // The range check runs only when Field returns true. ReportError puts the asset's own
        // complaint in the same form as the reader's, with file and field in front, and fails the
        // load in the same way.
        if (reader.Field("floorCount", floorCount) && floorCount < 1)
            reader.ReportError("floorCount", "must be at least 1");
        reader.Field("enemyHealth", enemyHealth);
        reader.Field("enemyDamage", enemyDamage);
        reader.Field("boss", boss);
        reader.Field("title", title);
        reader.Field("waves", waves);
        reader.Field("speeds", speeds);
        reader.Field("flags", flags);
        reader.Field("tags", tags);
        reader.Field("grid", grid);
        reader.Field("rewards", rewards);
        // Field on an asset pointer reads the name of another asset, which may come later in the
        // batch, so the pointer can be relied on only from OnEnable onwards.
        reader.Field("mainItem", mainItem);
        reader.Field("rare", rare);
        reader.Field("items", items);
        reader.Field("next", next);
        // FieldNamed also reads a name but looks it up in NamedRegistry, for types such as sprites
        // that are not assets. It takes const pointers and lists too.
        reader.FieldNamed("icon", icon);
        reader.FieldNamed("banner", banner);
        reader.FieldNamed("badges", badges);
    }
    // Follows the references instead of just testing them for null, so it shows whether the assets
    // they name have been read as well as created.
    void OnEnable() override {
        ++enableCalls;
        mainItemValueAtEnable = mainItem ? mainItem->value : -1;
        nextNameAtEnable = next ? next->name : "";
    }
};

/// Registered only through the macro, with a namespace-qualified argument.
class MacroOnlyAsset : public engine::ScriptableObject {
public:
    std::string text;
    void Deserialize(AssetReader& reader) override { reader.Field("text", text); }
};

} // namespace asset_test

// Stands outside the fixture, so SetUp does not repeat it. The macro test therefore depends on
// Clear dropping assets but keeping registered types.
REGISTER_ASSET(asset_test::MacroOnlyAsset)

namespace engine {
namespace {

namespace fs = std::filesystem;
using asset_test::MacroOnlyAsset;
using asset_test::RareItem;
using asset_test::TestChapter;
using asset_test::TestItem;
using asset_test::TestSprite;

// Gives each test an empty database, the three asset types and two named sprites, plus a temporary
// folder for the tests that need the disk.
class AssetDatabaseTest : public ::testing::Test {
protected:
    void SetUp() override {
        AssetDatabase::Clear();
        // Runs again for each test. Registering the same type under the same name a second time is
        // accepted without a log entry.
        AssetDatabase::RegisterAssetType<TestItem>("TestItem");
        AssetDatabase::RegisterAssetType<RareItem>("RareItem");
        AssetDatabase::RegisterAssetType<TestChapter>("TestChapter");
        NamedRegistry<TestSprite>::Clear();
        // The registry is given the addresses of fixture members, so TearDown must clear it before
        // the fixture is destroyed.
        NamedRegistry<TestSprite>::Register("coin", &coin_);
        NamedRegistry<TestSprite>::Register("star", &star_);
    }
    void TearDown() override {
        AssetDatabase::Clear();
        NamedRegistry<TestSprite>::Clear();
        // dir_ stays empty in tests that do not touch the disk, and then there is nothing to
        // remove.
        if (!dir_.empty()) fs::remove_all(dir_);
    }

    /// A fresh temporary folder, removed after the test.
    const fs::path& Dir() {
        if (dir_.empty()) {
            // mkdtemp replaces the X characters in place, so the template has to be a writable
            // array and not a pointer to a literal.
            char name[] = "/tmp/hb-assets-test-XXXXXX";
            if (!mkdtemp(name)) ADD_FAILURE() << "mkdtemp failed";
            dir_ = name;
        }
        return dir_;
    }
    // Creates the parent folders first, because ofstream does not. The stream is a temporary that
    // closes at the end of its statement, so the text is on disk before a load reads it.
    void Write(const std::string& relative, const std::string& text) {
        fs::path path = Dir() / relative;
        fs::create_directories(path.parent_path());
        std::ofstream(path) << text;
    }

    TestSprite coin_{"coin"};
    TestSprite star_{"star"};
    fs::path dir_;
};

// One chapter sets each kind of field and another gives only its type and name. Both come before
// the items in the batch, so the references in the first one point forward.
TEST_F(AssetDatabaseTest, ReadsEveryKindOfFieldAndKeepsDefaultsForWhatIsLeftOut) {
    auto result = AssetDatabase::LoadFromStrings({
        {"chapters/full.json", R"({
            // designers may leave notes
            "type": "TestChapter", "name": "Full",
            "floorCount": 4, "enemyHealth": 40, "enemyDamage": 2.5, "boss": true, "title": "Rooftops",
            "waves": [1, -2, 3], "speeds": [1, 0.5], "flags": [true, false, true], "tags": ["a", ""],
            "grid": [[1, 2], [], [3]],
            "rewards": [ { "kind": "meat", "amount": 5, "item": "Sword" }, { "amount": 7 } ],
            "mainItem": "Sword", "rare": "Gem", "items": ["Gem", null, "Sword"], "next": null,
            "icon": "coin", "banner": "star", "badges": ["star", "coin", null]
        })"},
        {"chapters/sparse.json", R"({ "type": "TestChapter", "name": "Sparse" })"},
        {"items/sword.json", R"({ "type": "TestItem", "name": "Sword", "value": 12 })"},
        {"items/gem.json", R"({ "type": "RareItem", "name": "Gem", "value": 1 })"},
    });
    // An assertion rather than an expectation, since the checks below follow pointers that exist
    // only after a successful load.
    ASSERT_TRUE(result.ok()) << result.error();
    EXPECT_EQ(result.error(), "");

    auto* full = AssetDatabase::Find<TestChapter>("Full");
    auto* sword = AssetDatabase::Find<TestItem>("Sword");
    auto* gem = AssetDatabase::Find<RareItem>("Gem");
    ASSERT_NE(full, nullptr);
    ASSERT_NE(sword, nullptr);
    ASSERT_NE(gem, nullptr);
    EXPECT_EQ(full->name, "Full");
    EXPECT_EQ(full->floorCount, 4);
    EXPECT_FLOAT_EQ(full->enemyHealth, 40.0f);
    EXPECT_FLOAT_EQ(full->enemyDamage, 2.5f);
    EXPECT_TRUE(full->boss);
    EXPECT_EQ(full->title, "Rooftops");
    EXPECT_EQ(full->waves, (std::vector<int>{1, -2, 3}));
    EXPECT_EQ(full->speeds, (std::vector<float>{1.0f, 0.5f}));
    EXPECT_EQ(full->flags, (std::vector<bool>{true, false, true}));
    // Empty elements are kept as they are: the empty string here and the empty inner list below.
    EXPECT_EQ(full->tags, (std::vector<std::string>{"a", ""}));
    EXPECT_EQ(full->grid, (std::vector<std::vector<int>>{{1, 2}, {}, {3}}));
    ASSERT_EQ(full->rewards.size(), 2u);
    EXPECT_EQ(full->rewards[0].kind, "meat");
    EXPECT_EQ(full->rewards[0].amount, 5);
    EXPECT_EQ(full->rewards[0].item, sword);
    EXPECT_EQ(full->rewards[1].kind, "coins"); // a record's own default
    EXPECT_EQ(full->rewards[1].amount, 7);
    EXPECT_EQ(full->rewards[1].item, nullptr);
    EXPECT_EQ(full->mainItem, sword);
    EXPECT_EQ(full->rare, gem);
    // A null in a list of references keeps its place, so the list stays three long. Gem is a
    // RareItem and is accepted where a TestItem is expected.
    EXPECT_EQ(full->items, (std::vector<TestItem*>{gem, nullptr, sword}));
    EXPECT_EQ(full->next, nullptr);
    EXPECT_EQ(full->icon, &coin_);
    EXPECT_EQ(full->banner, &star_);
    // Sprite lists treat null the same way, and the pointers are the registered objects
    // themselves.
    EXPECT_EQ(full->badges, (std::vector<TestSprite*>{&star_, &coin_, nullptr}));
    EXPECT_EQ(sword->value, 12);
    EXPECT_EQ(gem->value, 1);

    auto* sparse = AssetDatabase::Find<TestChapter>("Sparse");
    ASSERT_NE(sparse, nullptr);
    EXPECT_EQ(sparse->floorCount, 3);
    EXPECT_FLOAT_EQ(sparse->enemyHealth, 10.0f);
    EXPECT_FLOAT_EQ(sparse->enemyDamage, 1.5f);
    EXPECT_FALSE(sparse->boss);
    EXPECT_EQ(sparse->title, "untitled");
    // The default list survives because the file does not mention it at all.
    EXPECT_EQ(sparse->waves, (std::vector<int>{9}));
    EXPECT_TRUE(sparse->rewards.empty());
    EXPECT_EQ(sparse->mainItem, nullptr);
    EXPECT_EQ(sparse->icon, nullptr);
}

// The two chapters refer to each other, so no reading order could satisfy both. It works because
// references are filled in after the assets of the batch exist.
TEST_F(AssetDatabaseTest, DirectoryLoadResolvesReferencesInAnyFileOrderAndSortsByPath) {
    // C1 (first file) names C2 and Sword, which come later; C2 names C1, which came earlier.
    Write("a/first.json", R"({ "type": "TestChapter", "name": "C1", "next": "C2", "mainItem": "Sword" })");
    Write("b/second.json", R"({ "type": "TestChapter", "name": "C2", "next": "C1" })");
    Write("z/items/sword.json", R"({ "type": "TestItem", "name": "Sword", "value": 7 })");
    // This file and the .bak below hold broken JSON, so the load can succeed only if files without
    // a .json extension are skipped.
    Write("notes.txt", "not json at all {");
    Write("z/sword.json.bak", "{");

    auto result = AssetDatabase::LoadDirectory(Dir().string());
    ASSERT_TRUE(result.ok()) << result.error();

    auto* c1 = AssetDatabase::Find<TestChapter>("C1");
    auto* c2 = AssetDatabase::Find<TestChapter>("C2");
    auto* sword = AssetDatabase::Find<TestItem>("Sword");
    ASSERT_TRUE(c1 && c2 && sword);
    EXPECT_EQ(c1->next, c2);
    EXPECT_EQ(c2->next, c1);
    EXPECT_EQ(c1->mainItem, sword);
    EXPECT_EQ(AssetDatabase::Count(), 3u);
    EXPECT_EQ(AssetDatabase::FindAll<TestChapter>(), (std::vector<TestChapter*>{c1, c2}));
    // Asking for the common base returns assets of different types in one list, ordered by path:
    // a/first, b/second, z/items/sword.
    EXPECT_EQ(AssetDatabase::FindAll<ScriptableObject>(), (std::vector<ScriptableObject*>{c1, c2, sword}));
    // The source is compared in generic form, with forward slashes on any platform.
    EXPECT_EQ(AssetDatabase::SourceOf(c2), (Dir() / "b/second.json").generic_string());
}

TEST_F(AssetDatabaseTest, OnEnableRunsOnceAfterEveryFileIsReadAndResolved) {
    // The chapter's file comes first; the item it names is read afterwards, yet OnEnable sees its value.
    auto result = AssetDatabase::LoadFromStrings({
        {"a.json", R"({ "type": "TestChapter", "name": "C1", "next": "C2", "mainItem": "Sword" })"},
        {"b.json", R"({ "type": "TestChapter", "name": "C2" })"},
        {"z.json", R"({ "type": "TestItem", "name": "Sword", "value": 7 })"},
    });
    ASSERT_TRUE(result.ok()) << result.error();
    auto* c1 = AssetDatabase::Find<TestChapter>("C1");
    ASSERT_NE(c1, nullptr);
    EXPECT_EQ(c1->enableCalls, 1);
    // 7 comes from the last file. A result of 0 would mean that the item existed but had not been
    // read yet, and -1 that the reference was still null.
    EXPECT_EQ(c1->mainItemValueAtEnable, 7);
    EXPECT_EQ(c1->nextNameAtEnable, "C2");

    // A later load enables only its own assets.
    ASSERT_TRUE(
        AssetDatabase::LoadFromString(R"({ "type": "TestChapter", "name": "C3", "next": "C1" })", "c3.json")
            .ok());
    EXPECT_EQ(c1->enableCalls, 1);
    EXPECT_EQ(AssetDatabase::Find<TestChapter>("C3")->enableCalls, 1);
    // C1 comes from the earlier load, so references also reach assets that are already in the
    // database.
    EXPECT_EQ(AssetDatabase::Find<TestChapter>("C3")->next, c1);
}

// One load that must fail. The label names the case in test output, and the files are loaded
// together as a single batch.
struct BadLoad {
    const char* label;
    std::vector<AssetText> files;
    std::vector<std::string> expected; // every piece must appear in the message
};

// A complete, valid item. Put next to a bad file, it shows that a good file is dropped along with
// the rest of its batch.
const char* kSword = R"({ "type": "TestItem", "name": "Sword", "value": 1 })";

// Wraps the given fields in an otherwise valid chapter named C. The fixed part ends in a comma, so
// fields must not be empty.
std::string Chapter(const std::string& fields) {
    return R"({ "type": "TestChapter", "name": "C", )" + fields + " }";
}

// The cases go from broken text through wrong shapes and types to failed references. A path in a
// message leads to the exact element, as in rewards[2].amount for the third record of the list.
TEST_F(AssetDatabaseTest, EachBadFileFailsTheWholeLoadWithOneMessageNamingFileFieldAndExpectation) {
    const std::vector<BadLoad> cases = {
        {"malformed JSON",
         {{"items/sword.json", kSword}, {"bad.json", "{\n  \"type\": \"TestItem\",\n  \"value\": \n}"}},
         {"bad.json: malformed JSON at line 4, column 1", "unexpected '}'"}},
        {"empty file", {{"empty.json", " \n"}}, {"empty.json: the file is empty"}},
        {"top level is a list",
         {{"list.json", "[1, 2]"}},
         {"list.json: expected a JSON object", "found a list"}},
        {"missing type", {{"t.json", R"({ "name": "X" })"}}, {"t.json: missing \"type\""}},
        {"missing name", {{"n.json", R"({ "type": "TestItem", "value": 1 })"}}, {"n.json: missing \"name\""}},
        {"name of the wrong type",
         {{"n.json", R"({ "type": "TestItem", "name": 3 })"}},
         {"n.json: field 'name': expected a string, found the number 3"}},
        {"unknown type",
         {{"u.json", R"({ "type": "TestChapterr", "name": "X" })"}},
         {"u.json: unknown asset type 'TestChapterr'"}},
        {"duplicate name",
         {{"one.json", kSword}, {"two.json", R"({ "type": "TestChapter", "name": "Sword" })"}},
         {"two.json: duplicate asset name 'Sword' (also in one.json)"}},
        {"string for an integer",
         {{"c.json", Chapter(R"("floorCount": "ten")")}},
         {"c.json: field 'floorCount': expected an integer, found the string \"ten\""}},
        {"fraction for an integer",
         {{"c.json", Chapter(R"("floorCount": 2.5)")}},
         {"field 'floorCount': expected an integer, found the number 2.5"}},
        {"integer out of range",
         {{"c.json", Chapter(R"("floorCount": 3000000000)")}},
         {"field 'floorCount': expected a 32-bit integer, found the number 3000000000 (out of range)"}},
        {"negative integer out of range",
         {{"c.json", Chapter(R"("waves": [-3000000000])")}},
         {"field 'waves[0]': expected a 32-bit integer, found the number -3000000000 (out of range)"}},
        {"number for a bool",
         {{"c.json", Chapter(R"("boss": 1)")}},
         {"field 'boss': expected true or false, found the number 1"}},
        {"string for a float",
         {{"c.json", Chapter(R"("enemyHealth": "high")")}},
         {"field 'enemyHealth': expected a number, found the string \"high\""}},
        {"float out of range",
         {{"c.json", Chapter(R"("enemyHealth": 1e39)")}},
         {"field 'enemyHealth'", "too large for a float"}},
        {"duplicate key",
         {{"c.json", Chapter(R"("floorCount": 3, "floorCount": 4)")}},
         {"c.json: field 'floorCount': the key 'floorCount' is given twice in the same object"}},
        {"duplicate key inside a record",
         {{"c.json", Chapter(R"("rewards": [{"amount": 1}, {"amount": 2, "amount": 3}])")}},
         {"c.json: field 'rewards[1].amount': the key 'amount' is given twice"}},
        {"number overflow",
         {{"c.json", Chapter(R"("enemyHealth": 1e999)")}},
         {"c.json: field 'enemyHealth': the number 1e999 is out of range"}},
        {"number overflow in a list",
         {{"c.json", Chapter(R"("grid": [[1], [2, -1e999]])")}},
         {"c.json: field 'grid[1][1]': the number -1e999 is out of range"}},
        {"nesting too deep",
         {{"c.json", Chapter("\"grid\": " + std::string(300, '[') + std::string(300, ']'))}},
         {"c.json: field 'grid", "nested more than 200 levels deep"}},
        {"list element of the wrong type",
         {{"c.json", Chapter(R"("waves": [1, 2, "3"])")}},
         {"c.json: field 'waves[2]': expected an integer, found the string \"3\""}},
        {"value for a list",
         {{"c.json", Chapter(R"("tags": "a")")}},
         {"field 'tags': expected a list, found the string \"a\""}},
        {"nested list element",
         {{"c.json", Chapter(R"("grid": [[1], [2, true]])")}},
         {"field 'grid[1][1]'", "found true"}},
        {"record field of the wrong type",
         {{"c.json", Chapter(R"("rewards": [{}, {"amount": 1}, {"amount": "x"}])")}},
         {"c.json: field 'rewards[2].amount': expected an integer, found the string \"x\""}},
        {"record that is not an object",
         {{"c.json", Chapter(R"("rewards": [5])")}},
         {"field 'rewards[0]': expected an object, found the number 5"}},
        {"missing required field",
         {{"i.json", R"({ "type": "TestItem", "name": "I" })"}},
         {"i.json: missing required field 'value' (an integer)"}},
        {"missing referenced asset",
         {{"c.json", Chapter(R"("mainItem": "Ghost")")}},
         {"c.json: field 'mainItem': no asset named 'Ghost' (expected a TestItem)"}},
        {"missing asset in a list",
         {{"items/sword.json", kSword}, {"c.json", Chapter(R"("items": ["Sword", "Ghost"])")}},
         {"c.json: field 'items[1]': no asset named 'Ghost'"}},
        {"missing asset in a record",
         {{"c.json", Chapter(R"("rewards": [{"item": "Ghost"}])")}},
         {"field 'rewards[0].item': no asset named 'Ghost' (expected a TestItem)"}},
        {"referenced asset of the wrong type",
         {{"c.json", Chapter(R"("mainItem": "C2")")},
          {"c2.json", R"({ "type": "TestChapter", "name": "C2" })"}},
         {"c.json: field 'mainItem': 'C2' is a TestChapter, expected a TestItem"}},
        {"base-typed asset for a derived reference",
         {{"items/sword.json", kSword}, {"c.json", Chapter(R"("rare": "Sword")")}},
         {"field 'rare': 'Sword' is a TestItem, expected a RareItem"}},
        {"reference that is not a name",
         {{"c.json", Chapter(R"("mainItem": 5)")}},
         {"field 'mainItem': expected the name of a TestItem asset, found the number 5"}},
        {"unregistered sprite",
         {{"c.json", Chapter(R"("icon": "gem")")}},
         {"c.json: field 'icon': no asset_test::TestSprite named 'gem' is registered (registered: coin, "
          "star)"}},
        {"unregistered sprite in a list",
         {{"c.json", Chapter(R"("badges": ["coin", "gem"])")}},
         {"field 'badges[1]': no asset_test::TestSprite named 'gem'"}},
        {"sprite that is not a name",
         {{"c.json", Chapter(R"("icon": {"name": "coin"})")}},
         {"field 'icon': expected the name of a registered asset_test::TestSprite, found an object"}},
        {"value the asset itself rejects",
         {{"c.json", Chapter(R"("floorCount": 0)")}},
         {"c.json: field 'floorCount': must be at least 1"}},
    };
    for (const BadLoad& c : cases) {
        SCOPED_TRACE(c.label);
        // The cases reuse the names C and Sword, so one that wrongly left assets behind would
        // otherwise make the next fail as a duplicate.
        AssetDatabase::Clear();
        Debug::Capture capture; // no log noise expected from a failed load
        AssetLoadResult result = AssetDatabase::LoadFromStrings(c.files);
        EXPECT_FALSE(result.ok());
        // Looks for pieces instead of comparing whole messages, so a case states only the wording
        // it cares about.
        for (const std::string& piece : c.expected)
            EXPECT_NE(result.error().find(piece), std::string::npos)
                << "message: " << result.error() << "\nwanted: " << piece;
        // The message must stay on one line, even for the malformed file whose own text spans
        // several.
        EXPECT_EQ(result.error().find('\n'), std::string::npos) << result.error();
        EXPECT_EQ(AssetDatabase::Count(), 0u) << "a failed load keeps nothing";
        EXPECT_TRUE(capture.Entries().empty());
    }
}

TEST_F(AssetDatabaseTest, FailedLoadLeavesEarlierAssetsUntouchedAndCanBeRetried) {
    ASSERT_TRUE(AssetDatabase::LoadFromString(kSword, "sword.json").ok());
    TestItem* sword = AssetDatabase::Find<TestItem>("Sword");

    // c.json is valid and its reference can be met, but d.json names an asset that does not exist.
    // C has to be dropped with it.
    auto failed = AssetDatabase::LoadFromStrings({
        {"c.json", Chapter(R"("mainItem": "Sword")")},
        {"d.json", R"({ "type": "TestChapter", "name": "D", "next": "Missing" })"},
    });
    EXPECT_FALSE(failed.ok());
    EXPECT_NE(failed.error().find("d.json: field 'next': no asset named 'Missing'"), std::string::npos)
        << failed.error();
    EXPECT_EQ(AssetDatabase::Count(), 1u);
    EXPECT_EQ(AssetDatabase::Find<TestChapter>("C"), nullptr);
    // Comparing pointers shows that the earlier item was left alone and not rebuilt.
    EXPECT_EQ(AssetDatabase::Find<TestItem>("Sword"), sword);

    // The same name is free again once the failed load is gone; references reach the earlier load.
    auto retried = AssetDatabase::LoadFromString(Chapter(R"("mainItem": "Sword")"), "c.json");
    ASSERT_TRUE(retried.ok()) << retried.error();
    // The asset loaded first is still the one that references find after the failure in between.
    EXPECT_EQ(AssetDatabase::Find<TestChapter>("C")->mainItem, sword);
}

// Two misspelt keys sit at different depths in the same file. They are gathered into one warning,
// while the correctly spelt field next to them is still read.
TEST_F(AssetDatabaseTest, UnknownKeysWarnOncePerFileWithTheirPathsAndDoNotFail) {
    // Has to exist before the load, since it collects only what is logged during its lifetime.
    Debug::Capture capture;
    auto result = AssetDatabase::LoadFromStrings({
        {"c.json", Chapter(R"("colour": "red", "rewards": [{"amout": 3}], "floorCount": 2)")},
        {"sword.json", kSword},
    });
    ASSERT_TRUE(result.ok()) << result.error();
    EXPECT_EQ(AssetDatabase::Find<TestChapter>("C")->floorCount, 2);
    ASSERT_EQ(capture.Entries().size(), 1u);
    const LogEntry& warning = capture.Entries()[0];
    EXPECT_EQ(warning.level, LogLevel::Warning);
    EXPECT_EQ(warning.message, "c.json: ignoring unknown fields 'colour', 'rewards[0].amout'");
}

TEST_F(AssetDatabaseTest, CreateMakesOwnedAssetsThatLoadsAndLookupsSee) {
    auto* made = AssetDatabase::Create<TestChapter>("Made");
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->name, "Made");
    EXPECT_EQ(made->floorCount, 3);
    // Create does not call OnEnable, so code that makes an asset can fill in its fields
    // afterwards, as done with the item below.
    EXPECT_EQ(made->enableCalls, 0);
    auto* item = AssetDatabase::Create<TestItem>("Made2");
    item->value = 4;

    EXPECT_EQ(AssetDatabase::Find<TestChapter>("Made"), made);
    // The lookup accepts the asset's own type or a base of it. Any other type gives null, just as
    // an unknown name does.
    EXPECT_EQ(AssetDatabase::Find<ScriptableObject>("Made"), made);
    EXPECT_EQ(AssetDatabase::Find<TestItem>("Made"), nullptr) << "wrong type";
    EXPECT_EQ(AssetDatabase::Find<TestChapter>("Nobody"), nullptr);
    // An asset made in code has no file, and its source is the empty string.
    EXPECT_EQ(AssetDatabase::SourceOf(made), "");

    {
        // The inner scope ends the capture before the loads that follow. Creating under a taken
        // name returns null and logs a message, and names are shared between types: a TestItem
        // cannot take a TestChapter's name.
        Debug::Capture capture;
        EXPECT_EQ(AssetDatabase::Create<TestItem>("Made"), nullptr);
        EXPECT_TRUE(capture.Contains("an asset named 'Made' already exists"));
    }

    // Loaded assets refer to made ones; made ones come first in FindAll, then files by path.
    auto result = AssetDatabase::LoadFromString(Chapter(R"("mainItem": "Made2", "next": "Made")"), "a.json");
    ASSERT_TRUE(result.ok()) << result.error();
    auto* loaded = AssetDatabase::Find<TestChapter>("C");
    EXPECT_EQ(loaded->mainItem, item);
    // The value 4 was set after Create and before this load, so the chapter sees it when it is
    // enabled.
    EXPECT_EQ(loaded->mainItemValueAtEnable, 4);
    EXPECT_EQ(loaded->next, made);
    EXPECT_EQ(AssetDatabase::FindAll<TestChapter>(), (std::vector<TestChapter*>{made, loaded}));

    // A name held by an asset made in code also blocks a file. The message says so, because there
    // is no other file to point to.
    auto clash =
        AssetDatabase::LoadFromString(R"({ "type": "TestItem", "name": "Made", "value": 1 })", "b.json");
    EXPECT_FALSE(clash.ok());
    EXPECT_NE(
        clash.error().find("b.json: duplicate asset name 'Made' (an asset made in code already has it)"),
        std::string::npos)
        << clash.error();

    // The database owns loaded and made assets alike, so none of the pointers taken above is used
    // after this.
    AssetDatabase::Clear();
    EXPECT_EQ(AssetDatabase::Count(), 0u);
    EXPECT_EQ(AssetDatabase::Find<TestChapter>("Made"), nullptr);
    EXPECT_TRUE(AssetDatabase::FindAll<ScriptableObject>().empty());
    EXPECT_NE(AssetDatabase::Create<TestChapter>("Made"), nullptr) << "the name is free after Clear";
}

// The batch lists b.json before a.json, yet FindAll returns Sword from a.json first: the order
// follows the paths, not the order in which the files were passed.
TEST_F(AssetDatabaseTest, LookupsSeeDerivedTypesThroughTheirBase) {
    auto result = AssetDatabase::LoadFromStrings({
        {"b.json", R"({ "type": "RareItem", "name": "Gem", "value": 2 })"},
        {"a.json", kSword},
        {"c.json", Chapter(R"("mainItem": "Gem")")},
    });
    ASSERT_TRUE(result.ok()) << result.error();
    auto* gem = AssetDatabase::Find<RareItem>("Gem");
    ASSERT_NE(gem, nullptr);
    EXPECT_EQ(AssetDatabase::Find<TestItem>("Gem"), gem);
    // Sword exists but is only a TestItem, so asking for it as the derived type gives null.
    EXPECT_EQ(AssetDatabase::Find<RareItem>("Sword"), nullptr);
    EXPECT_EQ(AssetDatabase::FindAll<TestItem>(),
              (std::vector<TestItem*>{AssetDatabase::Find<TestItem>("Sword"), gem}));
    EXPECT_EQ(AssetDatabase::FindAll<RareItem>(), (std::vector<RareItem*>{gem}));
    EXPECT_EQ(AssetDatabase::Find<TestChapter>("C")->mainItem, gem);
}

TEST_F(AssetDatabaseTest, FilesAndFoldersThatCannotBeReadAreErrors) {
    // Dir() creates the parent folder, so only the last part of this path does not exist.
    auto noFolder = AssetDatabase::LoadDirectory((Dir() / "nowhere").string());
    EXPECT_FALSE(noFolder.ok());
    EXPECT_NE(noFolder.error().find("nowhere' does not exist"), std::string::npos) << noFolder.error();

    auto noFile = AssetDatabase::LoadFile((Dir() / "missing.json").string());
    EXPECT_FALSE(noFile.ok());
    EXPECT_NE(noFile.error().find("cannot read asset file"), std::string::npos) << noFile.error();
    EXPECT_NE(noFile.error().find("missing.json"), std::string::npos) << noFile.error();

    // A folder that exists but holds no assets is not an error; the load succeeds with nothing in
    // it.
    auto empty = AssetDatabase::LoadDirectory(Dir().string());
    EXPECT_TRUE(empty.ok()) << empty.error();
    EXPECT_EQ(AssetDatabase::Count(), 0u);

    Write("sword.json", kSword);
    auto one = AssetDatabase::LoadFile((Dir() / "sword.json").string());
    ASSERT_TRUE(one.ok()) << one.error();
    EXPECT_EQ(AssetDatabase::Find<TestItem>("Sword")->value, 1);

    Write("bad/broken.json", "{ \"type\": ");
    auto broken = AssetDatabase::LoadFile((Dir() / "bad/broken.json").string());
    EXPECT_FALSE(broken.ok());
    EXPECT_NE(broken.error().find("broken.json: malformed JSON at line 1"), std::string::npos)
        << broken.error();
}

TEST_F(AssetDatabaseTest, RegistrationByMacroAndByCallAndNameClashes) {
    EXPECT_TRUE(AssetDatabase::IsTypeRegistered("MacroOnlyAsset"))
        << "the namespace is dropped from the name";
    EXPECT_FALSE(AssetDatabase::IsTypeRegistered("asset_test::MacroOnlyAsset"));
    auto result =
        AssetDatabase::LoadFromString(R"({ "type": "MacroOnlyAsset", "name": "M", "text": "hi" })", "m.json");
    // Loading through the registered name shows that the registration can build and fill the type,
    // not just report that it is known.
    ASSERT_TRUE(result.ok()) << result.error();
    EXPECT_EQ(AssetDatabase::Find<MacroOnlyAsset>("M")->text, "hi");
    EXPECT_EQ(AssetTypeName(typeid(MacroOnlyAsset)), "MacroOnlyAsset");

    Debug::Capture capture;
    AssetDatabase::RegisterAssetType<TestItem>("TestItem"); // again: harmless
    EXPECT_TRUE(capture.Entries().empty());
    // The name is already bound to TestItem, so this call logs an error and changes nothing.
    AssetDatabase::RegisterAssetType<RareItem>("TestItem"); // a rival under a taken name
    ASSERT_EQ(capture.Entries().size(), 1u);
    EXPECT_EQ(capture.Entries()[0].level, LogLevel::Error);
    EXPECT_TRUE(capture.Contains("'TestItem' is already registered for asset_test::TestItem"));

    ASSERT_TRUE(AssetDatabase::LoadFromString(kSword, "sword.json").ok());
    // The file says TestItem and the lookup as RareItem fails, so the object was built by the
    // original registration and not by the rival.
    EXPECT_EQ(AssetDatabase::Find<RareItem>("Sword"), nullptr) << "the first registration is kept";
    EXPECT_NE(AssetDatabase::Find<TestItem>("Sword"), nullptr);
}

// A reload writes into existing objects instead of making new ones, so pointers held by running
// code stay good. Fields the file gives are overwritten, and the ones it leaves out keep their
// run-time value.
TEST_F(AssetDatabaseTest, ReloadReadsEditsIntoTheSameObjectsAndIsAllOrNothing) {
    ASSERT_TRUE(AssetDatabase::LoadFromStrings(
                    {
                        {"items/gem.json", R"({"type":"TestItem","name":"Gem","value":1})"},
                        {"ch/one.json", R"({"type":"TestChapter","name":"One",
                                                     "floorCount":3,"title":"first","mainItem":"Gem"})"},
                    })
                    .ok());
    // Both pointers are taken before the reload and used to the end of the test, which is how they
    // show that the objects stay in place.
    TestChapter* one = AssetDatabase::Find<TestChapter>("One");
    TestItem* gem = AssetDatabase::Find<TestItem>("Gem");
    ASSERT_TRUE(one && gem);
    one->waves = {42}; // run-time state of a field the file leaves out

    // An explicit null clears mainItem, which is different from leaving the field out: waves is
    // not mentioned and keeps its 42.
    auto ok = AssetDatabase::ReloadFromStrings(
        {{"ch/one.json",
          R"({"type":"TestChapter","name":"One","floorCount":5,"title":"first","mainItem":null})"},
         {"items/gem.json", R"({"type":"TestItem","name":"Gem","value":7})"}});
    ASSERT_TRUE(ok.ok()) << ok.error();
    EXPECT_EQ(AssetDatabase::Find<TestChapter>("One"), one); // the same object: pointers stay valid
    EXPECT_EQ(one->floorCount, 5);
    EXPECT_EQ(one->mainItem, nullptr);
    EXPECT_EQ(one->waves, std::vector<int>{42});
    EXPECT_EQ(gem->value, 7);

    // Each broken reload changes nothing, not even the files of the same batch that read cleanly.
    struct Case {
        const char* file;
        const char* json;
        const char* message;
    };
    // A reload may only touch what an earlier load made, matched by file and name together. The
    // name One from ch/new.json is refused although One exists, because ch/one.json made it. The
    // type may not change either. The last entry lacks its closing brace.
    const Case cases[] = {
        {"ch/one.json", R"({"type":"TestChapter","name":"One","floorCount":"nine"})",
         "ch/one.json: field 'floorCount': expected an integer"},
        {"ch/one.json", R"({"type":"TestChapter","name":"One","floorCount":1,"floorCount":2})",
         "given twice"},
        {"ch/one.json", R"({"type":"TestChapter","name":"One","mainItem":"Nothing"})",
         "no asset named 'Nothing'"},
        {"ch/one.json", R"({"type":"TestItem","name":"One","value":1})",
         "is a TestChapter, found 'TestItem'"},
        {"ch/one.json", R"({"type":"TestChapter","name":"Two"})", "names 'Two', which no earlier load made"},
        {"ch/new.json", R"({"type":"TestChapter","name":"One"})", "names 'One', which no earlier load made"},
        {"ch/one.json", R"({"type":"TestChapter","name":"One")", "ch/one.json"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        // The valid gem file comes first with the value 99. It must not reach the live object when
        // the second file fails, so gem still reads 7 and the chapter 5 after each case.
        auto bad = AssetDatabase::ReloadFromStrings(
            {{"items/gem.json", R"({"type":"TestItem","name":"Gem","value":99})"}, {c.file, c.json}});
        EXPECT_FALSE(bad.ok());
        EXPECT_NE(bad.error().find(c.message), std::string::npos) << bad.error();
        EXPECT_EQ(gem->value, 7);
        EXPECT_EQ(one->floorCount, 5);
    }
}

} // namespace
} // namespace engine
