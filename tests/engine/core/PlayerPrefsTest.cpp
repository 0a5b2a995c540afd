/*
 * Exercises the preference store both as a typed key-value map and as an SQLite file that must
 * survive restarts, kills, damage, locks and missing permissions. PlayerPrefs is static, so one
 * store serves the whole process: a fixture test starts it in memory, opens its own path when it
 * needs a file, and TearDown closes it. Close followed by Open stands for a restart, separate
 * SQLite connections show what has reached the file, and child processes play a second or killed
 * copy. Debug::Capture collects what is logged while it is in scope.
 */
#include "engine/core/PlayerPrefs.h"

#include "engine/core/Debug.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <limits>
#include <optional>
#include <random>
#include <string>
#include <vector>

namespace engine {
namespace {

namespace fs = std::filesystem;
using P = PlayerPrefs;

class PlayerPrefsTest : public ::testing::Test {
protected:
    void SetUp() override {
        P::OpenInMemory();
        // mkdtemp replaces the X characters in place, so this has to be a writable array. The
        // unique folder keeps tests and parallel runs apart.
        char name[] = "/tmp/hb-prefs-test-XXXXXX";
        ASSERT_NE(mkdtemp(name), nullptr);
        dir_ = name;
        // The folders below dir_ are not created here: Open has to make them, and so do the
        // helpers that plant a file beforehand.
        path_ = (dir_ / "data" / "highrise-brawl" / "prefs.sqlite3").string();
    }
    void TearDown() override {
        // The store is closed before its folder goes. Passing an error_code keeps a failed removal
        // from throwing.
        P::Close();
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }

    // Files next to the settings file whose name starts with `<file>.broken-`, journals excluded.
    std::vector<fs::path> BrokenCopies() const {
        std::vector<fs::path> found;
        const std::string prefix = fs::path(path_).filename().string() + ".broken-";
        // The iterator throws if the folder is missing, so this may be called only once Open or a
        // helper has created it.
        for (const auto& entry : fs::directory_iterator(fs::path(path_).parent_path())) {
            const std::string name = entry.path().filename().string();
            // rfind with position 0 is a starts-with test. The -wal and -shm files are SQLite's
            // side files of a database, not further copies.
            if (name.rfind(prefix, 0) == 0 && !name.ends_with("-wal") && !name.ends_with("-shm"))
                found.push_back(entry.path());
        }
        return found;
    }

    fs::path dir_;
    std::string path_;
};

// A file that cannot be opened reads as an empty string, so callers that depend on the content
// check for that first.
std::string ReadBytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteBytes(const fs::path& file, const std::string& bytes) {
    fs::create_directories(file.parent_path());
    // The temporary stream is closed at the end of the statement, so the bytes are written out
    // before the caller opens the file. Earlier content is replaced.
    std::ofstream(file, std::ios::binary) << bytes;
}

// Runs SQL on the file through a connection of its own, as another program would.
void ExecSql(const std::string& file, const std::string& sql) {
    fs::create_directories(fs::path(file).parent_path());
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    char* error = nullptr;
    const int rc = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error);
    // The message is copied before SQLite's buffer is freed, and the connection is closed before
    // the assertion, because a failing ASSERT returns from this function at once.
    const std::string message = error ? error : "";
    sqlite3_free(error);
    sqlite3_close(db);
    ASSERT_EQ(rc, SQLITE_OK) << message;
}

// The first column of the first row of a query run through a separate connection.
std::optional<std::string> QueryText(const std::string& file, const std::string& sql) {
    // Opened read-only so that looking at the file cannot create or change it. An error, an empty
    // result and a NULL value all come back as nullopt.
    sqlite3* db = nullptr;
    std::optional<std::string> result;
    sqlite3_stmt* st = nullptr;
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK &&
        sqlite3_prepare_v2(db, sql.c_str(), -1, &st, nullptr) == SQLITE_OK &&
        sqlite3_step(st) == SQLITE_ROW && sqlite3_column_text(st, 0))
        result = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
    // The text had to be copied first, since the statement owns it. Finalising comes before
    // closing because sqlite3_close refuses while a statement is open; finalising null does
    // nothing.
    sqlite3_finalize(st);
    sqlite3_close(db);
    return result;
}

TEST_F(PlayerPrefsTest, EachTypeRoundTripsAndMissingKeysReadTheDefault) {
    P::SetInt("LN", -7);
    P::SetFloat("SoundEffectVolumePrefKey", 0.35f);
    P::SetString("LastLoginTime", "1/2/2024 12:00:00 AM");
    EXPECT_EQ(P::GetInt("LN", 1), -7);
    EXPECT_EQ(P::GetFloat("SoundEffectVolumePrefKey", 1.0f), 0.35f);
    EXPECT_EQ(P::GetString("LastLoginTime", "none"), "1/2/2024 12:00:00 AM");

    // None of these keys has been set. Without a second argument the defaults are 0, 0.0 and the
    // empty string.
    EXPECT_EQ(P::GetInt("Sound", 1), 1);
    EXPECT_EQ(P::GetFloat("MusicVolumePrefKey", 0.5f), 0.5f);
    EXPECT_EQ(P::GetString("Missing", "none"), "none");
    EXPECT_EQ(P::GetInt("Missing"), 0);
    EXPECT_EQ(P::GetFloat("Missing"), 0.0f);
    EXPECT_EQ(P::GetString("Missing"), "");

    P::SetInt("LN", 8);
    EXPECT_EQ(P::GetInt("LN"), 8);
}

TEST_F(PlayerPrefsTest, AValueOfAnotherTypeReadsAsTheDefault) {
    P::SetInt("i", 5);
    P::SetFloat("f", 2.5f);
    P::SetString("s", "7");
    // There is no conversion between types: the int 5 is not read as 5.0, nor the text "7" as 7.
    EXPECT_EQ(P::GetFloat("i", -1.0f), -1.0f);
    EXPECT_EQ(P::GetString("i", "d"), "d");
    EXPECT_EQ(P::GetInt("f", -1), -1);
    EXPECT_EQ(P::GetString("f", "d"), "d");
    EXPECT_EQ(P::GetInt("s", -1), -1);
    EXPECT_EQ(P::GetFloat("s", -1.0f), -1.0f);

    // Storing another type replaces the value and its type.
    P::SetString("i", "five");
    EXPECT_EQ(P::GetInt("i", -1), -1);
    EXPECT_EQ(P::GetString("i"), "five");
}

TEST_F(PlayerPrefsTest, HasKeyDeleteKeyAndDeleteAll) {
    EXPECT_FALSE(P::HasKey("a"));
    // Zero and empty values are stored like others, so HasKey must tell them from a key that was
    // never set.
    P::SetInt("a", 0);
    P::SetString("b", "");
    P::SetFloat("c", 0.0f);
    EXPECT_TRUE(P::HasKey("a"));
    EXPECT_TRUE(P::HasKey("b"));

    P::DeleteKey("a");
    // Deleting an unknown key has no effect and must not fail.
    P::DeleteKey("never-set");
    EXPECT_FALSE(P::HasKey("a"));
    EXPECT_EQ(P::GetInt("a", 9), 9);
    EXPECT_TRUE(P::HasKey("b"));

    P::DeleteAll();
    EXPECT_FALSE(P::HasKey("b"));
    EXPECT_FALSE(P::HasKey("c"));
    P::SetInt("a", 3); // still usable afterwards
    EXPECT_EQ(P::GetInt("a"), 3);
}

TEST_F(PlayerPrefsTest, ClosedStoreWorksInMemoryAndStartsEmpty) {
    P::SetInt("a", 1);
    // Closing empties what is held in memory but leaves the store usable without a file.
    P::Close();
    EXPECT_FALSE(P::HasKey("a"));
    P::SetInt("a", 2);
    EXPECT_EQ(P::GetInt("a"), 2);
}

// Keys and values that would break SQL built from text, and text that is not ASCII.
const std::vector<std::pair<std::string, std::string>> kAwkwardText = {
    {"it's \"quoted\"", "O'Brien said \"hi\""},
    {"x'); DROP TABLE prefs; --", "'; DELETE FROM prefs; --"},
    {"ключ-日本-🎮", "значение ✓ 値"},
    {std::string("nul\0inside", 10), std::string("a\0b", 3)},
    {"", "empty key"},
    {"?1 :name @x $y", "%s %n \\"},
};

TEST_F(PlayerPrefsTest, AwkwardKeysAndValuesRoundTripInMemoryAndOnDisk) {
    // The pairs go round twice: first read back in the same session, then after Close and Open,
    // when they can only have come from the file. The pair with embedded NULs shows that full
    // lengths are kept on both sides.
    ASSERT_TRUE(P::Open(path_));
    for (const auto& [key, value] : kAwkwardText)
        P::SetString(key, value);
    for (const auto& [key, value] : kAwkwardText)
        EXPECT_EQ(P::GetString(key), value);
    P::Close();

    ASSERT_TRUE(P::Open(path_));
    // The default "<missing>" makes a lost key visible in the failure text.
    for (const auto& [key, value] : kAwkwardText)
        EXPECT_EQ(P::GetString(key, "<missing>"), value) << key;
    // Only the key with exactly this text may go; the later read of another key shows that the
    // table itself is intact.
    P::DeleteKey("x'); DROP TABLE prefs; --");
    P::Close();
    ASSERT_TRUE(P::Open(path_));
    EXPECT_FALSE(P::HasKey("x'); DROP TABLE prefs; --"));
    EXPECT_EQ(P::GetString("it's \"quoted\""), "O'Brien said \"hi\"");
}

TEST_F(PlayerPrefsTest, ValuesSurviveCloseAndOpen) {
    Debug::Capture log;
    ASSERT_TRUE(P::Open(path_)); // creates the missing folders
    // Values that a careless conversion would damage: one with no exact binary form, negative
    // zero, the smallest denormal and both ends of the range.
    const float floats[] = {0.1f, -0.0f, std::numeric_limits<float>::denorm_min(),
                            std::numeric_limits<float>::max(), std::numeric_limits<float>::lowest()};
    for (size_t i = 0; i < std::size(floats); ++i)
        P::SetFloat("f" + std::to_string(i), floats[i]);
    P::SetInt("min", std::numeric_limits<int>::min());
    P::SetInt("max", std::numeric_limits<int>::max());
    // Written as text and then as int, so the row in the file must change its type along with its
    // value.
    P::SetString("type-changes", "was text");
    P::SetInt("type-changes", 4);
    P::SetInt("deleted", 1);
    P::DeleteKey("deleted");

    // Each write is committed: another connection already sees it in the file, in WAL mode.
    EXPECT_EQ(QueryText(path_, "SELECT value FROM prefs WHERE key = 'max'"), "2147483647");
    EXPECT_EQ(QueryText(path_, "PRAGMA journal_mode"), "wal");
    P::Close();

    ASSERT_TRUE(P::Open(path_));
    for (size_t i = 0; i < std::size(floats); ++i) {
        const float read = P::GetFloat("f" + std::to_string(i), 42.0f);
        EXPECT_EQ(read, floats[i]);
        // -0.0f equals 0.0f, so the comparison above would not notice a lost sign.
        EXPECT_EQ(std::signbit(read), std::signbit(floats[i])) << i;
    }
    EXPECT_EQ(P::GetInt("min"), std::numeric_limits<int>::min());
    EXPECT_EQ(P::GetInt("max"), std::numeric_limits<int>::max());
    EXPECT_EQ(P::GetInt("type-changes"), 4);
    EXPECT_EQ(P::GetString("type-changes", "d"), "d");
    EXPECT_FALSE(P::HasKey("deleted"));

    // The wipe has to reach the file too, which the reopening below checks.
    P::DeleteAll();
    P::Close();
    ASSERT_TRUE(P::Open(path_));
    EXPECT_FALSE(P::HasKey("max"));
    // Reading "type-changes" as a string above is the one thing reported.
    ASSERT_EQ(log.Entries().size(), 1u);
    EXPECT_NE(log.Entries()[0].message.find("\"type-changes\""), std::string::npos)
        << log.Entries()[0].message;
}

TEST_F(PlayerPrefsTest, AKillRightAfterAWriteLosesNothing) {
    ASSERT_TRUE(P::Open(path_));
    P::SetInt("deleted-before-kill", 1);
    P::SetInt("LN", 1);
    // Closed before the fork because an SQLite connection must not be carried into a child
    // process.
    P::Close();

    const pid_t child = fork();
    ASSERT_NE(child, -1);
    // The child leaves only through SIGKILL or _exit, so it never runs the fixture's TearDown,
    // which would delete the folder the parent still needs. Exit codes 3 and 4 tell a failed open
    // from a kill that did not work.
    if (child == 0) {
        if (!P::Open(path_)) _exit(3);
        P::SetString("LastLoginTime", "3/4/2024 12:00:00 AM");
        P::DeleteKey("deleted-before-kill");
        P::SetFloat("PlayerMeat", 12.5f);
        P::SetInt("LN", 5);
        raise(SIGKILL); // dies at once: no destructors, no close, no checkpoint
        _exit(4);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    // Proves that the child died by the signal; otherwise the reads below would not be about a
    // kill.
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "child status " << status;

    // Loading after a kill is expected to be silent, so the capture starts before Open.
    Debug::Capture log;
    ASSERT_TRUE(P::Open(path_));
    EXPECT_EQ(P::GetInt("LN"), 5);
    EXPECT_EQ(P::GetFloat("PlayerMeat"), 12.5f);
    EXPECT_EQ(P::GetString("LastLoginTime"), "3/4/2024 12:00:00 AM");
    EXPECT_FALSE(P::HasKey("deleted-before-kill"));
    EXPECT_TRUE(log.Entries().empty());
}

// A file at the settings path that the store cannot read, made by `make`.
struct BrokenFile {
    const char* name;
    std::function<void(const std::string& path)> make;
};

// googletest finds this by argument lookup and uses it to print the parameter; without it the raw
// bytes of the struct would be shown.
void PrintTo(const BrokenFile& file, std::ostream* os) {
    *os << file.name;
}

// Joins the fixture's temporary folder and helpers with a parameter that supplies the broken file.
class PlayerPrefsBrokenFileTest : public PlayerPrefsTest, public ::testing::WithParamInterface<BrokenFile> {};

TEST_P(PlayerPrefsBrokenFileTest, IsMovedAsideKeptIntactLoggedOnceAndReplacedByAWritableStore) {
    GetParam().make(path_);
    const std::string original = ReadBytes(path_);
    // An empty file counts as a new store, so a helper that wrote nothing would make the rest of
    // this test pointless.
    ASSERT_FALSE(original.empty());

    Debug::Capture log;
    ASSERT_TRUE(P::Open(path_));

    const std::vector<fs::path> copies = BrokenCopies();
    ASSERT_EQ(copies.size(), 1u);
    // The old file must be preserved byte for byte, so that its content can still be recovered.
    EXPECT_EQ(ReadBytes(copies[0]), original);
    ASSERT_EQ(log.Entries().size(), 1u);
    const LogEntry& line = log.Entries()[0];
    EXPECT_NE(line.level, LogLevel::Info);
    // The one log line has to name both the settings path and the place the old file went to.
    EXPECT_NE(line.message.find(path_), std::string::npos) << line.message;
    EXPECT_NE(line.message.find(copies[0].string()), std::string::npos) << line.message;

    EXPECT_FALSE(P::HasKey("LN"));
    P::SetInt("LN", 3);
    P::Close();
    ASSERT_TRUE(P::Open(path_));
    EXPECT_EQ(P::GetInt("LN"), 3);
    // Opening the replacement again must neither add a report nor move anything aside, so both
    // counts stay at 1.
    EXPECT_EQ(log.Entries().size(), 1u);
    EXPECT_EQ(BrokenCopies().size(), 1u);
}

// The layout the store accepts. The value column has no declared type, so a row can hold an
// integer, a real or text, and the type column says which is meant.
const std::string kGoodTable =
    "CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, type TEXT NOT NULL, value) "
    "WITHOUT ROWID; INSERT INTO prefs VALUES ('LN', 'int', 4);";

INSTANTIATE_TEST_SUITE_P(
    Files, PlayerPrefsBrokenFileTest,
    ::testing::Values(
        BrokenFile{"RandomBytes",
                   [](const std::string& path) {
                       // A fixed seed gives the same bytes on each run, so a failure can be
                       // repeated.
                       std::mt19937 rng(7);
                       std::string bytes(4096, '\0');
                       for (char& c : bytes)
                           c = static_cast<char>(rng());
                       WriteBytes(path, bytes);
                   }},
        BrokenFile{"TextFile", [](const std::string& path) { WriteBytes(path, "LN=4\nPlayerMoney=100\n"); }},
        BrokenFile{"DatabaseWithAnotherTable",
                   [](const std::string& path) {
                       // A valid database that lacks the settings table is treated as broken as
                       // well, rather than having the table added to it.
                       ExecSql(path, "CREATE TABLE scores (name TEXT, points INTEGER); "
                                     "INSERT INTO scores VALUES ('a', 1);");
                   }},
        BrokenFile{"SettingsTableWithWrongColumns",
                   [](const std::string& path) {
                       // The table name is right but the type column is missing, so the name alone
                       // is not enough to accept a file.
                       ExecSql(path, "CREATE TABLE prefs (key TEXT PRIMARY KEY, value); "
                                     "INSERT INTO prefs VALUES ('LN', 4);");
                   }},
        BrokenFile{"TruncatedDatabase",
                   [](const std::string& path) {
                       // Small pages and 500 further rows spread the table over many pages. The
                       // page size has to be set before the first table is created.
                       ExecSql(path, "PRAGMA page_size=512; " + kGoodTable +
                                         "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n "
                                         "WHERE i < 500) INSERT INTO prefs SELECT 'k' || i, 'string', "
                                         "hex(randomblob(40)) FROM n;");
                       // Keeps the first page with its valid header but cuts off pages the
                       // database still refers to, so checking the header alone would not reveal
                       // the damage.
                       fs::resize_file(path, fs::file_size(path) / 2);
                   }}),
    [](const ::testing::TestParamInfo<BrokenFile>& p) { return std::string(p.param.name); });

TEST_F(PlayerPrefsTest, BrokenFilesMovedAsideInTheSameSecondKeepSeparateCopies) {
    Debug::Capture log;
    // The two rounds follow each other so closely that names built from a time in whole seconds
    // would normally collide, and the second copy must not replace the first.
    for (const std::string bytes : {"first broken file", "second broken file"}) {
        P::Close();
        WriteBytes(path_, bytes);
        ASSERT_TRUE(P::Open(path_));
    }
    std::vector<std::string> copies;
    for (const fs::path& copy : BrokenCopies())
        copies.push_back(ReadBytes(copy));
    // Directory order is unspecified, so the contents are sorted before comparing.
    std::sort(copies.begin(), copies.end());
    EXPECT_EQ(copies, (std::vector<std::string>{"first broken file", "second broken file"}));
    EXPECT_EQ(log.Entries().size(), 2u);
}

TEST_F(PlayerPrefsTest, AnEmptyFileIsANewStoreNotABrokenOne) {
    // SQLite itself takes a file of zero bytes for a new database, so nothing is lost and nothing
    // needs reporting.
    WriteBytes(path_, "");
    Debug::Capture log;
    ASSERT_TRUE(P::Open(path_));
    P::SetInt("LN", 2);
    P::Close();
    ASSERT_TRUE(P::Open(path_));
    EXPECT_EQ(P::GetInt("LN"), 2);
    EXPECT_TRUE(log.Entries().empty());
    EXPECT_TRUE(BrokenCopies().empty());
}

TEST_F(PlayerPrefsTest, AnUnusablePathFallsBackToMemoryAndLeavesWhatIsThereAlone) {
    const fs::path plainFile = dir_ / "not-a-folder";
    WriteBytes(plainFile, "keep me");
    const fs::path folder = dir_ / "a-folder";
    fs::create_directories(folder / "inside");
    // The first path lies below a plain file, so its folder cannot be made; the second is itself a
    // folder with content.
    const std::string paths[] = {(plainFile / "prefs.sqlite3").string(), folder.string(), ""};
    for (const std::string& path : paths) {
        SCOPED_TRACE(path);
        Debug::Capture log;
        const Result<void> opened = P::Open(path);
        EXPECT_FALSE(opened);
        ASSERT_EQ(log.Entries().size(), 1u);
        EXPECT_EQ(log.Entries()[0].level, LogLevel::Error);
        EXPECT_NE(log.Entries()[0].message.find(path), std::string::npos);
        // The caller gets the same text as the log, so either one is enough to explain the
        // failure.
        EXPECT_EQ(opened.error(), log.Entries()[0].message) << "the result says what the log says";
        P::SetInt("LN", 6); // the game keeps running on memory
        EXPECT_EQ(P::GetInt("LN"), 6);
        P::Close();
    }
    EXPECT_EQ(ReadBytes(plainFile), "keep me");
    EXPECT_TRUE(fs::is_directory(folder / "inside"));
}

TEST_F(PlayerPrefsTest, AFailedWriteIsLoggedOnceKeptInMemoryAndSavedOnceTheFileIsWritableAgain) {
    ASSERT_TRUE(P::Open(path_));
    P::SetInt("LN", 1);
    P::SetInt("gone", 1);

    // Another program holds the write lock, so writes time out.
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(path_.c_str(), &other), SQLITE_OK);
    // Takes the write lock without changing anything. Reading remains possible, but other
    // connections cannot write until the rollback.
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    {
        Debug::Capture log;
        P::SetInt("LN", 2);
        P::SetString("LastLoginTime", "today");
        P::DeleteKey("gone");
        EXPECT_EQ(P::GetInt("LN"), 2);
        EXPECT_EQ(P::GetString("LastLoginTime"), "today");
        EXPECT_FALSE(P::HasKey("gone"));
        // Three changes fail but only the first is reported, and the message names its key. Memory
        // has all three, including the deletion.
        ASSERT_EQ(log.Entries().size(), 1u);
        EXPECT_EQ(log.Entries()[0].level, LogLevel::Error);
        EXPECT_NE(log.Entries()[0].message.find("\"LN\""), std::string::npos) << log.Entries()[0].message;
    }
    ASSERT_EQ(sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(other);

    {
        Debug::Capture log;
        P::SetFloat("PlayerMeat", 1.5f); // saving works again and catches up on the earlier changes
        // The recovery is announced once, at Info level, since nothing is wrong any more.
        ASSERT_EQ(log.Entries().size(), 1u);
        EXPECT_EQ(log.Entries()[0].level, LogLevel::Info);
    }
    P::Close();
    // Reopening shows that the changes made during the lock, deletion included, were written along
    // with the last one.
    ASSERT_TRUE(P::Open(path_));
    EXPECT_EQ(P::GetInt("LN"), 2);
    EXPECT_EQ(P::GetString("LastLoginTime"), "today");
    EXPECT_FALSE(P::HasKey("gone"));
    EXPECT_EQ(P::GetFloat("PlayerMeat"), 1.5f);
}

// Rows that cannot be read cost only their own key: the rest of the file loads, and the key
// reads as its default until it is stored again.
TEST_F(PlayerPrefsTest, AnUnreadableRowCostsOnlyItsKey) {
    // In order: a type the store does not know, text in an int row, 2^32 which does not fit a
    // 32-bit int, 1e300 which is far above the largest float of about 3.4e38, and a blob where
    // text is expected.
    const char* rows[][2] = {
        {"bool", "INSERT INTO prefs VALUES ('x', 'bool', 1);"},
        {"int-text", "INSERT INTO prefs VALUES ('x', 'int', 'seven');"},
        {"int-range", "INSERT INTO prefs VALUES ('x', 'int', 4294967296);"},
        {"float-range", "INSERT INTO prefs VALUES ('x', 'float', 1e300);"},
        {"string-blob", "INSERT INTO prefs VALUES ('x', 'string', x'00ff');"},
    };
    for (const auto& [label, row] : rows) {
        SCOPED_TRACE(label);
        P::Close();
        // Each round needs a fresh file, since creating the table would fail on an existing one.
        // The store is closed first so that it does not hold the file being removed.
        fs::remove_all(fs::path(path_).parent_path());
        ExecSql(path_, kGoodTable + "INSERT INTO prefs VALUES ('PlayerMoney', 'int', 100);" + row);
        Debug::Capture log;
        ASSERT_TRUE(P::Open(path_));
        EXPECT_TRUE(BrokenCopies().empty()) << "the file is kept";
        EXPECT_EQ(P::GetInt("LN"), 4);
        EXPECT_EQ(P::GetInt("PlayerMoney"), 100);
        // The damaged row counts as absent, while the rows around it load normally.
        EXPECT_FALSE(P::HasKey("x"));
        ASSERT_EQ(log.Entries().size(), 1u);
        EXPECT_EQ(log.Entries()[0].level, LogLevel::Warning);
        EXPECT_NE(log.Entries()[0].message.find("\"x\""), std::string::npos) << log.Entries()[0].message;
        P::SetInt("x", 2); // storing it again repairs it
        P::Close();
        ASSERT_TRUE(P::Open(path_));
        EXPECT_EQ(P::GetInt("x"), 2);
    }
}

// A key stored with another type than the game asks for, or a float that is no finite number, reads
// as the default; it is reported once per key, and only that key is affected.
TEST_F(PlayerPrefsTest, AValueOfAnotherTypeOrANonFiniteFloatReadsAsTheDefaultReportedOncePerKey) {
    struct Case {
        const char* label;
        std::function<void()> store;
        std::function<void()> read; // reads twice, expecting the default both times
    };
    const Case cases[] = {
        {"float counter", [] { P::SetFloat("WinCountMailroom", 3.0f); },
         [] { EXPECT_EQ(P::GetInt("WinCountMailroom", 0), 0); }},
        {"text balance", [] { P::SetString("Coins", "lots"); },
         [] { EXPECT_EQ(P::GetFloat("Coins", 5), 5); }},
        {"int as text", [] { P::SetInt("LastLoginTime", 1); },
         [] { EXPECT_EQ(P::GetString("LastLoginTime", "none"), "none"); }},
        {"NaN", [] { P::SetFloat("Coins", std::numeric_limits<float>::quiet_NaN()); },
         [] { EXPECT_EQ(P::GetFloat("Coins", 7), 7); }},
        {"infinity", [] { P::SetFloat("Coins", -std::numeric_limits<float>::infinity()); },
         [] { EXPECT_EQ(P::GetFloat("Coins", 7), 7); }},
    };
    ASSERT_TRUE(P::Open(path_));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // Several cases use the same key, so what the previous one stored has to go first.
        P::DeleteAll();
        P::SetInt("LN", 3);
        c.store();
        P::Close(); // through the file, as a restart sees it
        ASSERT_TRUE(P::Open(path_));
        // Started after Open, so that only the reports made by the reads are counted.
        Debug::Capture log;
        c.read();
        // The second read must give the default again without adding a second log entry.
        c.read();
        EXPECT_EQ(P::GetInt("LN"), 3);
        ASSERT_EQ(log.Entries().size(), 1u) << "reported once";
        EXPECT_EQ(log.Entries()[0].level, LogLevel::Warning);
    }
}

TEST_F(PlayerPrefsTest, ANegativeOrHugeValueIsKeptAsStored) {
    // Limits are the readers' business (levels, counters); the store gives back what it holds.
    ASSERT_TRUE(P::Open(path_));
    P::SetInt("TalentTreeCoinBooster", -5);
    P::SetInt("GameStatsWin", std::numeric_limits<int>::max());
    P::Close();
    ASSERT_TRUE(P::Open(path_));
    EXPECT_EQ(P::GetInt("TalentTreeCoinBooster"), -5);
    EXPECT_EQ(P::GetInt("GameStatsWin"), std::numeric_limits<int>::max());
}

TEST_F(PlayerPrefsTest, AScopeCommitsItsWritesTogetherWhenTheOutermostScopeEnds) {
    ASSERT_TRUE(P::Open(path_));
    P::SetInt("GameStatsWin", 1);
    P::SetInt("gone", 1);
    {
        P::Scope outer;
        P::SetInt("GameStatsWin", 2);
        {
            // Ending this inner scope must not commit anything, which the queries on the file
            // below confirm.
            P::Scope inner; // joins the outer one
            P::SetFloat("Coins", 60);
            P::DeleteKey("gone");
        }
        EXPECT_EQ(P::GetInt("GameStatsWin"), 2) << "memory sees the write at once";
        EXPECT_FALSE(P::HasKey("gone"));
        // Asked through a separate connection, which sees only committed data, so it still gets
        // the old value.
        EXPECT_EQ(QueryText(path_, "SELECT value FROM prefs WHERE key = 'GameStatsWin'"), "1")
            << "the file does not, until the outer scope ends";
        EXPECT_EQ(QueryText(path_, "SELECT count(*) FROM prefs WHERE key = 'Coins'"), "0");
    }
    EXPECT_EQ(QueryText(path_, "SELECT value FROM prefs WHERE key = 'GameStatsWin'"), "2");
    // The float is stored as an SQLite real, which reads as text with a decimal part.
    EXPECT_EQ(QueryText(path_, "SELECT value FROM prefs WHERE key = 'Coins'"), "60.0");
    EXPECT_EQ(QueryText(path_, "SELECT count(*) FROM prefs WHERE key = 'gone'"), "0");
    {
        // The order within a scope is kept: DeleteAll removes "kept", written before it, but not
        // "after", written later.
        P::Scope scope;
        P::SetInt("kept", 1);
        P::DeleteAll();
        P::SetInt("after", 2);
    }
    P::Close();
    ASSERT_TRUE(P::Open(path_));
    EXPECT_FALSE(P::HasKey("GameStatsWin"));
    EXPECT_FALSE(P::HasKey("kept"));
    EXPECT_EQ(P::GetInt("after"), 2);
}

TEST_F(PlayerPrefsTest, SetIntNowCommitsAtOnceInsideAScopeWithoutTheScopesOtherWrites) {
    ASSERT_TRUE(P::Open(path_));
    {
        P::Scope scope;
        P::SetInt("GameStatsWin", 1);
        // Reaches the file while the scope is still open and must not take the pending
        // GameStatsWin along with it.
        P::SetIntNow("UniqueProgression:Mailroom:0_complete", 1);
        EXPECT_EQ(
            QueryText(path_, "SELECT value FROM prefs WHERE key = 'UniqueProgression:Mailroom:0_complete'"),
            "1");
        EXPECT_EQ(QueryText(path_, "SELECT count(*) FROM prefs WHERE key = 'GameStatsWin'"), "0");
    }
    EXPECT_EQ(QueryText(path_, "SELECT value FROM prefs WHERE key = 'GameStatsWin'"), "1");
}

TEST_F(PlayerPrefsTest, AFailedScopeLeavesNoneOfItsWritesInTheFileAndIsRetriedWhole) {
    ASSERT_TRUE(P::Open(path_));
    P::SetInt("GameStatsWin", 1);
    P::SetFloat("Coins", 10);

    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(path_.c_str(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    {
        Debug::Capture log;
        {
            P::Scope scope;
            P::SetInt("GameStatsWin", 2);
            P::SetFloat("Coins", 70);
        }
        // One report for the whole scope, not one for each write in it.
        EXPECT_EQ(log.Count("could not save"), 1);
    }
    ASSERT_EQ(sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(other);
    // Both values are the old ones: a scope reaches the file as a whole or not at all.
    EXPECT_EQ(QueryText(path_, "SELECT value FROM prefs WHERE key = 'GameStatsWin'"), "1");
    EXPECT_EQ(QueryText(path_, "SELECT value FROM prefs WHERE key = 'Coins'"), "10.0");
    EXPECT_EQ(P::GetInt("GameStatsWin"), 2) << "memory keeps the scope's writes";

    // An unrelated write is enough to trigger the retry of the pending scope.
    P::SetInt("LN", 1); // the next change saves everything
    EXPECT_EQ(QueryText(path_, "SELECT value FROM prefs WHERE key = 'GameStatsWin'"), "2");
    EXPECT_EQ(QueryText(path_, "SELECT value FROM prefs WHERE key = 'Coins'"), "70.0");
}

// Runs this test program again, as another process (and, when `asUser` is set while running as root,
// as that unprivileged user), with the settings path and what the child checks in its environment.
int RunChild(const std::string& path, const std::string& expect, bool asNobody = false) {
    char self[4096];
    // readlink does not terminate the string, so one byte is kept free for the terminator added
    // below.
    const ssize_t n = readlink("/proc/self/exe", self, sizeof self - 1);
    if (n <= 0) return -1;
    self[n] = '\0';
    // The caller may have the store open. That is why the child replaces itself through exec
    // rather than using the inherited connection.
    const pid_t pid = fork();
    if (pid == 0) {
        // Set after the fork, so the environment of the parent stays as it was.
        setenv("HB_PREFS_CHILD_PATH", path.c_str(), 1);
        setenv("HB_PREFS_CHILD_EXPECT", expect.c_str(), 1);
        // A leak report at exit would change the status that the parent takes as the result.
        setenv("ASAN_OPTIONS", "detect_leaks=0", 1);
        // Limits the new process to the one child test, so it does not run the tests that start
        // children again.
        const char* filter = "--gtest_filter=PlayerPrefsChild.OpensTheFileAsTold";
        if (asNobody && getuid() == 0)
            execlp("setpriv", "setpriv", "--reuid=65534", "--regid=65534", "--clear-groups", self, filter,
                   nullptr);
        else
            execl(self, self, filter, nullptr);
        // Reached only if exec failed. _exit skips the cleanup inherited from the parent process.
        _exit(127);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    // 0 means the child's checks passed. A child ended by a signal gives -1, so it cannot be
    // mistaken for a pass.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST_F(PlayerPrefsTest, ASecondCopyOnTheSameFileIsRefusedAndAKilledOneBlocksNothing) {
    ASSERT_TRUE(P::Open(path_));
    P::SetInt("LN", 4);
    EXPECT_EQ(RunChild(path_, "in-use"), 0) << "a second process is refused while this one has the file";
    P::SetInt("LN", 5);
    P::Close();
    EXPECT_EQ(RunChild(path_, "file LN=5"), 0) << "once closed, the next one gets it";

    const pid_t killed = fork();
    // The store is closed at this point, so the child opens a connection of its own and dies
    // holding whatever lock that takes.
    if (killed == 0) {
        if (!P::Open(path_)) _exit(3);
        raise(SIGKILL);
        _exit(4);
    }
    int status = 0;
    ASSERT_EQ(waitpid(killed, &status, 0), killed);
    ASSERT_TRUE(WIFSIGNALED(status));
    ASSERT_TRUE(P::Open(path_)) << "a killed copy leaves no lock behind";
    EXPECT_EQ(P::GetInt("LN"), 5);
}

TEST_F(PlayerPrefsTest, AReadableFileInAReadOnlyFolderIsLoadedButNotWritten) {
    // Root is not held back by permission bits, so as root the child has to switch to another
    // user. An ordinary user needs no setpriv.
    if (system("command -v setpriv >/dev/null 2>&1") != 0 && getuid() == 0)
        GTEST_SKIP() << "needs setpriv to drop root";
    ASSERT_TRUE(P::Open(path_));
    P::SetInt("LN", 6);
    P::Close();
    // Every folder on the way readable by anyone, the settings folder itself not writable.
    for (fs::path p = fs::path(path_).parent_path(); p != dir_.parent_path(); p = p.parent_path())
        chmod(p.c_str(), 0755);
    // The folder matters as well as the file: without write permission on it no side files can be
    // created next to the database.
    chmod(fs::path(path_).parent_path().c_str(), 0555);
    chmod(path_.c_str(), 0444);
    const std::string before = ReadBytes(path_);
    EXPECT_EQ(RunChild(path_, "read-only LN=6", /*asNobody=*/true), 0);
    // Compared byte for byte, since the child also calls SetInt and that change must stay in
    // memory.
    EXPECT_EQ(ReadBytes(path_), before);
    // Gives back the write permission that TearDown needs to remove the file from this folder.
    chmod(fs::path(path_).parent_path().c_str(), 0755);
}

// The other process of the tests above; skipped when run on its own.
TEST(PlayerPrefsChild, OpensTheFileAsTold) {
    const char* path = std::getenv("HB_PREFS_CHILD_PATH");
    const char* expect = std::getenv("HB_PREFS_CHILD_EXPECT");
    // A skipped test still exits with 0, so RunChild must set both variables for its result to
    // mean anything.
    if (!path || !expect) GTEST_SKIP() << "runs only as the child of another test";
    const std::string want = expect;
    Debug::Capture log;
    // False for a file in use and for a read-only one alike; CurrentStorage tells the two apart.
    const bool saved = P::Open(path).ok();
    if (want == "in-use") {
        EXPECT_FALSE(saved);
        EXPECT_EQ(P::CurrentStorage(), P::Storage::InUseElsewhere);
        EXPECT_FALSE(P::HasKey("LN")) << "nothing is loaded";
    } else if (want == "file LN=5") {
        EXPECT_TRUE(saved);
        EXPECT_EQ(P::CurrentStorage(), P::Storage::File);
        EXPECT_EQ(P::GetInt("LN"), 5);
    } else if (want == "read-only LN=6") {
        EXPECT_FALSE(saved);
        EXPECT_EQ(P::CurrentStorage(), P::Storage::ReadOnlyFile);
        EXPECT_EQ(P::GetInt("LN"), 6);
        ASSERT_EQ(log.Entries().size(), 1u);
        EXPECT_EQ(log.Entries()[0].level, LogLevel::Warning);
        EXPECT_NE(log.Entries()[0].message.find("will not be saved"), std::string::npos)
            << log.Entries()[0].message;
        P::SetInt("LN", 7); // the game goes on in memory
        EXPECT_EQ(P::GetInt("LN"), 7);
    } else {
        // Makes a mistyped expectation fail instead of passing without a check.
        ADD_FAILURE() << "unknown expectation " << want;
    }
    P::Close();
}

TEST_F(PlayerPrefsTest, DefaultPathUsesTheDataFolderThenHome) {
    struct Env {
        const char* name;
        std::optional<std::string> saved;
    };
    // The environment belongs to the whole process, so both values are saved here and put back at
    // the end. An unset variable is remembered as nullopt, which is not the same as an empty one.
    Env env[] = {{"XDG_DATA_HOME", {}}, {"HOME", {}}};
    for (Env& e : env)
        if (const char* v = std::getenv(e.name)) e.saved = v;

    struct Case {
        const char* xdg;
        const char* home;
        std::string expected;
    };
    // The first row uses the data folder; when that variable is unset, empty or a relative path,
    // the location falls back to .local/share below HOME.
    const Case cases[] = {
        {"/data", "/home/p", "/data/highrise-brawl/prefs.sqlite3"},
        {nullptr, "/home/p", "/home/p/.local/share/highrise-brawl/prefs.sqlite3"},
        {"", "/home/p", "/home/p/.local/share/highrise-brawl/prefs.sqlite3"},
        {"relative", "/home/p", "/home/p/.local/share/highrise-brawl/prefs.sqlite3"},
    };
    for (const Case& c : cases) {
        c.xdg ? setenv("XDG_DATA_HOME", c.xdg, 1) : unsetenv("XDG_DATA_HOME");
        setenv("HOME", c.home, 1);
        // A non-fatal check, so a mismatch does not leave the function before the environment is
        // restored.
        EXPECT_EQ(P::DefaultPath(), c.expected) << (c.xdg ? c.xdg : "(unset)");
    }
    for (const Env& e : env)
        e.saved ? setenv(e.name, e.saved->c_str(), 1) : unsetenv(e.name);
}

} // namespace
} // namespace engine
