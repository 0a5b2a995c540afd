// The game's command line as a script sees it: results on standard output, diagnostics on standard
// error (silenced by --quiet), and --help naming every option.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

using ::testing::HasSubstr;
using ::testing::Not;

namespace {

namespace fs = std::filesystem;

std::string Read(const fs::path& path) {
    std::ifstream in(path);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

// The results a script reads: a floor, the level's result, the power weapons used, the play time,
// and the day's claims.
bool IsResultLine(const std::string& line) {
    auto starts = [&](const char* prefix) { return line.rfind(prefix, 0) == 0; };
    if (starts("result: ")) return line.find(", coins earned ") != std::string::npos;
    return (starts("floor ") && line.find('/') != std::string::npos &&
            line.find(": ") != std::string::npos) ||
           starts("power weapons: ") || starts("play time ") || starts("daily reward: ") || starts("vault: ");
}

struct CommandLine : ::testing::Test {
    fs::path dir;
    std::string out, err;

    void SetUp() override {
        dir = fs::temp_directory_path() / ("hb-cli-" + std::to_string(::getpid()) + "-" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }

    /// Runs the game with the arguments; keeps what it wrote on each stream and returns its exit status.
    int Run(const std::string& args) {
        const std::string command = std::string(HB_GAME_BINARY) + " " + args + " >'" +
                                    (dir / "out").string() + "' 2>'" + (dir / "err").string() + "'";
        const int status = std::system(command.c_str());
        out = Read(dir / "out");
        err = Read(dir / "err");
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    /// A seeded headless level of chapter 1 on a fresh save file.
    int PlayLevel(const std::string& name, const std::string& extra = "") {
        return Run("--headless --seed 4 --chapter 1 --prefs '" + (dir / (name + ".sqlite3")).string() +
                   "' --analytics '" + (dir / (name + ".jsonl")).string() + "' " + extra);
    }
};

} // namespace

TEST_F(CommandLine, ResultsGoToStandardOutputAndDiagnosticsToStandardErrorUnlessQuiet) {
    ASSERT_EQ(PlayLevel("loud"), 0) << err;
    const std::string results = out;
    // Every line of standard output is a result a script reads.
    for (const std::string& line : Lines(results))
        EXPECT_TRUE(IsResultLine(line)) << "not a result line on standard output: " << line;
    EXPECT_THAT(results, HasSubstr("floor 1/3: "));
    EXPECT_THAT(results, HasSubstr(", coins earned "));
    EXPECT_THAT(results, Not(HasSubstr("coins paid")));
    EXPECT_THAT(err, HasSubstr("Scene loaded: Gameplay")) << "scene lines are diagnostics";
    EXPECT_THAT(err, HasSubstr("Progression:")) << "so are the analytics events";
    EXPECT_THAT(err, Not(HasSubstr("result: ")));

    ASSERT_EQ(PlayLevel("quiet", "--quiet"), 0);
    EXPECT_EQ(err, "") << "--quiet silences every diagnostic";
    EXPECT_EQ(out, results) << "and changes none of the results";
}

// A windowed run ends at once after its last frame, and what has to last is there: its stored
// settings written in full (nothing left in the write-ahead log beside them) and its screenshot.
TEST_F(CommandLine, AWindowedRunLeavesItsSettingsWrittenAndItsScreenshot) {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "needs a display (run under xvfb-run)";
    const fs::path prefs = dir / "window.sqlite3";
    ASSERT_EQ(Run("--frames 3 --seed 2 --prefs '" + prefs.string() + "' --analytics '" +
                  (dir / "window.jsonl").string() + "' --screenshot '" + (dir / "shot.png").string() + "'"),
              0)
        << err;
    EXPECT_THAT(err, Not(HasSubstr("No display found"))) << "the run had a window";
    ASSERT_TRUE(fs::exists(dir / "shot.png"));
    EXPECT_GT(fs::file_size(dir / "shot.png"), 1000u);
    EXPECT_FALSE(fs::exists(prefs.string() + "-wal")) << "the stored settings were closed";
    EXPECT_THAT(Read(prefs), HasSubstr("AnalyticsInstallId")) << "and hold what the run stored";
}

TEST_F(CommandLine, HelpNamesEveryOptionOfTheTableAndAMistakeShowsItOnStandardError) {
    // The option table's rows, read from the source: each starts with the option's name.
    const std::string source = Read(fs::path(HB_SOURCE_DIR) / "app" / "main.cpp");
    std::vector<std::string> options;
    for (size_t at = source.find("{\"--"); at != std::string::npos; at = source.find("{\"--", at + 1)) {
        const size_t end = source.find('"', at + 2);
        options.push_back(source.substr(at + 2, end - at - 2));
    }
    ASSERT_GE(options.size(), 15u) << "the table was not found in app/main.cpp";

    ASSERT_EQ(Run("--help"), 0);
    EXPECT_EQ(err, "");
    for (const std::string& option : options) {
        const bool listed = out.find("\n  " + option + " ") != std::string::npos ||
                            out.find("\n  " + option + "\n") != std::string::npos;
        EXPECT_TRUE(listed) << option << " is missing from --help:\n" << out;
    }
    EXPECT_THAT(out, HasSubstr("--help"));

    EXPECT_EQ(Run("--no-such-option"), 2);
    EXPECT_EQ(out, "");
    EXPECT_THAT(err, HasSubstr("unknown option '--no-such-option'"));
    EXPECT_THAT(err, HasSubstr("usage: highrise-brawl"));
}
