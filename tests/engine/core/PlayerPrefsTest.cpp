#include "engine/core/PlayerPrefs.h"

#include "engine/core/Debug.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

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
        char name[] = "/tmp/hb-prefs-test-XXXXXX";
        ASSERT_NE(mkdtemp(name), nullptr);
        dir_ = name;
        path_ = (dir_ / "data" / "highrise-brawl" / "prefs.sqlite3").string();
    }
    void TearDown() override {
        P::Close();
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }

    // Files next to the settings file whose name starts with `<file>.broken-`, journals excluded.
    std::vector<fs::path> BrokenCopies() const {
        std::vector<fs::path> found;
        const std::string prefix = fs::path(path_).filename().string() + ".broken-";
        for (const auto& entry : fs::directory_iterator(fs::path(path_).parent_path())) {
            const std::string name = entry.path().filename().string();
            if (name.rfind(prefix, 0) == 0 && !name.ends_with("-wal") && !name.ends_with("-shm"))
                found.push_back(entry.path());
        }
        return found;
    }

    fs::path dir_;
    std::string path_;
};

std::string ReadBytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteBytes(const fs::path& file, const std::string& bytes) {
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << bytes;
}

// Runs SQL on the file through a connection of its own, as another program would.
void ExecSql(const std::string& file, const std::string& sql) {
    fs::create_directories(fs::path(file).parent_path());
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    char* error = nullptr;
    const int rc = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error);
    const std::string message = error ? error : "";
    sqlite3_free(error);
    sqlite3_close(db);
    ASSERT_EQ(rc, SQLITE_OK) << message;
}

// The first column of the first row of a query run through a separate connection.
std::optional<std::string> QueryText(const std::string& file, const std::string& sql) {
    sqlite3* db = nullptr;
    std::optional<std::string> result;
    sqlite3_stmt* st = nullptr;
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK &&
        sqlite3_prepare_v2(db, sql.c_str(), -1, &st, nullptr) == SQLITE_OK &&
        sqlite3_step(st) == SQLITE_ROW && sqlite3_column_text(st, 0))
        result = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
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
    P::SetInt("a", 0);
    P::SetString("b", "");
    P::SetFloat("c", 0.0f);
    EXPECT_TRUE(P::HasKey("a"));
    EXPECT_TRUE(P::HasKey("b"));

    P::DeleteKey("a");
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
    ASSERT_TRUE(P::Open(path_));
    for (const auto& [key, value] : kAwkwardText)
        P::SetString(key, value);
    for (const auto& [key, value] : kAwkwardText)
        EXPECT_EQ(P::GetString(key), value);
    P::Close();

    ASSERT_TRUE(P::Open(path_));
    for (const auto& [key, value] : kAwkwardText)
        EXPECT_EQ(P::GetString(key, "<missing>"), value) << key;
    P::DeleteKey("x'); DROP TABLE prefs; --");
    P::Close();
    ASSERT_TRUE(P::Open(path_));
    EXPECT_FALSE(P::HasKey("x'); DROP TABLE prefs; --"));
    EXPECT_EQ(P::GetString("it's \"quoted\""), "O'Brien said \"hi\"");
}

TEST_F(PlayerPrefsTest, ValuesSurviveCloseAndOpen) {
    Debug::Capture log;
    ASSERT_TRUE(P::Open(path_)); // creates the missing folders
    const float floats[] = {0.1f, -0.0f, std::numeric_limits<float>::denorm_min(),
                            std::numeric_limits<float>::max(), std::numeric_limits<float>::infinity()};
    for (size_t i = 0; i < std::size(floats); ++i)
        P::SetFloat("f" + std::to_string(i), floats[i]);
    P::SetFloat("nan", std::numeric_limits<float>::quiet_NaN());
    P::SetInt("min", std::numeric_limits<int>::min());
    P::SetInt("max", std::numeric_limits<int>::max());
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
        EXPECT_EQ(std::signbit(read), std::signbit(floats[i])) << i;
    }
    EXPECT_TRUE(std::isnan(P::GetFloat("nan")));
    EXPECT_EQ(P::GetInt("min"), std::numeric_limits<int>::min());
    EXPECT_EQ(P::GetInt("max"), std::numeric_limits<int>::max());
    EXPECT_EQ(P::GetInt("type-changes"), 4);
    EXPECT_EQ(P::GetString("type-changes", "d"), "d");
    EXPECT_FALSE(P::HasKey("deleted"));

    P::DeleteAll();
    P::Close();
    ASSERT_TRUE(P::Open(path_));
    EXPECT_FALSE(P::HasKey("max"));
    EXPECT_TRUE(log.Entries().empty()) << log.Entries().front().message;
}

TEST_F(PlayerPrefsTest, AKillRightAfterAWriteLosesNothing) {
    ASSERT_TRUE(P::Open(path_));
    P::SetInt("deleted-before-kill", 1);
    P::SetInt("LN", 1);
    P::Close();

    const pid_t child = fork();
    ASSERT_NE(child, -1);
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
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "child status " << status;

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

void PrintTo(const BrokenFile& file, std::ostream* os) {
    *os << file.name;
}

class PlayerPrefsBrokenFileTest : public PlayerPrefsTest, public ::testing::WithParamInterface<BrokenFile> {};

TEST_P(PlayerPrefsBrokenFileTest, IsMovedAsideKeptIntactLoggedOnceAndReplacedByAWritableStore) {
    GetParam().make(path_);
    const std::string original = ReadBytes(path_);
    ASSERT_FALSE(original.empty());

    Debug::Capture log;
    ASSERT_TRUE(P::Open(path_));

    const std::vector<fs::path> copies = BrokenCopies();
    ASSERT_EQ(copies.size(), 1u);
    EXPECT_EQ(ReadBytes(copies[0]), original);
    ASSERT_EQ(log.Entries().size(), 1u);
    const LogEntry& line = log.Entries()[0];
    EXPECT_NE(line.level, LogLevel::Info);
    EXPECT_NE(line.message.find(path_), std::string::npos) << line.message;
    EXPECT_NE(line.message.find(copies[0].string()), std::string::npos) << line.message;

    EXPECT_FALSE(P::HasKey("LN"));
    P::SetInt("LN", 3);
    P::Close();
    ASSERT_TRUE(P::Open(path_));
    EXPECT_EQ(P::GetInt("LN"), 3);
    EXPECT_EQ(log.Entries().size(), 1u);
    EXPECT_EQ(BrokenCopies().size(), 1u);
}

const std::string kGoodTable =
    "CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, type TEXT NOT NULL, value) "
    "WITHOUT ROWID; INSERT INTO prefs VALUES ('LN', 'int', 4);";

INSTANTIATE_TEST_SUITE_P(
    Files, PlayerPrefsBrokenFileTest,
    ::testing::Values(
        BrokenFile{"RandomBytes",
                   [](const std::string& path) {
                       std::mt19937 rng(7);
                       std::string bytes(4096, '\0');
                       for (char& c : bytes)
                           c = static_cast<char>(rng());
                       WriteBytes(path, bytes);
                   }},
        BrokenFile{"TextFile", [](const std::string& path) { WriteBytes(path, "LN=4\nPlayerMoney=100\n"); }},
        BrokenFile{"DatabaseWithAnotherTable",
                   [](const std::string& path) {
                       ExecSql(path, "CREATE TABLE scores (name TEXT, points INTEGER); "
                                     "INSERT INTO scores VALUES ('a', 1);");
                   }},
        BrokenFile{"SettingsTableWithWrongColumns",
                   [](const std::string& path) {
                       ExecSql(path, "CREATE TABLE prefs (key TEXT PRIMARY KEY, value); "
                                     "INSERT INTO prefs VALUES ('LN', 4);");
                   }},
        BrokenFile{"RowWithUnknownType",
                   [](const std::string& path) {
                       ExecSql(path, kGoodTable + "INSERT INTO prefs VALUES ('x', 'bool', 1);");
                   }},
        BrokenFile{"IntRowHoldingText",
                   [](const std::string& path) {
                       ExecSql(path, kGoodTable + "INSERT INTO prefs VALUES ('x', 'int', 'seven');");
                   }},
        BrokenFile{"IntRowOutOfRange",
                   [](const std::string& path) {
                       ExecSql(path, kGoodTable + "INSERT INTO prefs VALUES ('x', 'int', 4294967296);");
                   }},
        BrokenFile{"FloatRowOutOfRange",
                   [](const std::string& path) {
                       ExecSql(path, kGoodTable + "INSERT INTO prefs VALUES ('x', 'float', 1e300);");
                   }},
        BrokenFile{"TruncatedDatabase",
                   [](const std::string& path) {
                       ExecSql(path, "PRAGMA page_size=512; " + kGoodTable +
                                         "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n "
                                         "WHERE i < 500) INSERT INTO prefs SELECT 'k' || i, 'string', "
                                         "hex(randomblob(40)) FROM n;");
                       fs::resize_file(path, fs::file_size(path) / 2);
                   }}),
    [](const ::testing::TestParamInfo<BrokenFile>& p) { return std::string(p.param.name); });

TEST_F(PlayerPrefsTest, BrokenFilesMovedAsideInTheSameSecondKeepSeparateCopies) {
    Debug::Capture log;
    for (const std::string bytes : {"first broken file", "second broken file"}) {
        P::Close();
        WriteBytes(path_, bytes);
        ASSERT_TRUE(P::Open(path_));
    }
    std::vector<std::string> copies;
    for (const fs::path& copy : BrokenCopies())
        copies.push_back(ReadBytes(copy));
    std::sort(copies.begin(), copies.end());
    EXPECT_EQ(copies, (std::vector<std::string>{"first broken file", "second broken file"}));
    EXPECT_EQ(log.Entries().size(), 2u);
}

TEST_F(PlayerPrefsTest, AnEmptyFileIsANewStoreNotABrokenOne) {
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
    const std::string paths[] = {(plainFile / "prefs.sqlite3").string(), folder.string(), ""};
    for (const std::string& path : paths) {
        SCOPED_TRACE(path);
        Debug::Capture log;
        EXPECT_FALSE(P::Open(path));
        ASSERT_EQ(log.Entries().size(), 1u);
        EXPECT_EQ(log.Entries()[0].level, LogLevel::Error);
        EXPECT_NE(log.Entries()[0].message.find(path), std::string::npos);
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
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    {
        Debug::Capture log;
        P::SetInt("LN", 2);
        P::SetString("LastLoginTime", "today");
        P::DeleteKey("gone");
        EXPECT_EQ(P::GetInt("LN"), 2);
        EXPECT_EQ(P::GetString("LastLoginTime"), "today");
        EXPECT_FALSE(P::HasKey("gone"));
        ASSERT_EQ(log.Entries().size(), 1u);
        EXPECT_EQ(log.Entries()[0].level, LogLevel::Error);
        EXPECT_NE(log.Entries()[0].message.find("\"LN\""), std::string::npos) << log.Entries()[0].message;
    }
    ASSERT_EQ(sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(other);

    {
        Debug::Capture log;
        P::SetFloat("PlayerMeat", 1.5f); // saving works again and catches up on the earlier changes
        ASSERT_EQ(log.Entries().size(), 1u);
        EXPECT_EQ(log.Entries()[0].level, LogLevel::Info);
    }
    P::Close();
    ASSERT_TRUE(P::Open(path_));
    EXPECT_EQ(P::GetInt("LN"), 2);
    EXPECT_EQ(P::GetString("LastLoginTime"), "today");
    EXPECT_FALSE(P::HasKey("gone"));
    EXPECT_EQ(P::GetFloat("PlayerMeat"), 1.5f);
}

TEST_F(PlayerPrefsTest, DefaultPathUsesTheDataFolderThenHome) {
    struct Env {
        const char* name;
        std::optional<std::string> saved;
    };
    Env env[] = {{"XDG_DATA_HOME", {}}, {"HOME", {}}};
    for (Env& e : env)
        if (const char* v = std::getenv(e.name)) e.saved = v;

    struct Case {
        const char* xdg;
        const char* home;
        std::string expected;
    };
    const Case cases[] = {
        {"/data", "/home/p", "/data/highrise-brawl/prefs.sqlite3"},
        {nullptr, "/home/p", "/home/p/.local/share/highrise-brawl/prefs.sqlite3"},
        {"", "/home/p", "/home/p/.local/share/highrise-brawl/prefs.sqlite3"},
        {"relative", "/home/p", "/home/p/.local/share/highrise-brawl/prefs.sqlite3"},
    };
    for (const Case& c : cases) {
        c.xdg ? setenv("XDG_DATA_HOME", c.xdg, 1) : unsetenv("XDG_DATA_HOME");
        setenv("HOME", c.home, 1);
        EXPECT_EQ(P::DefaultPath(), c.expected) << (c.xdg ? c.xdg : "(unset)");
    }
    for (const Env& e : env)
        e.saved ? setenv(e.name, e.saved->c_str(), 1) : unsetenv(e.name);
}

} // namespace
} // namespace engine
