// Highrise Brawl: command line, then a windowed or headless run of the game.

#include "content/GameContent.h"
#include "content/autoplay/AutoPlayer.h"
#include "content/autoplay/Career.h"
#include "content/daily/SimulatedClock.h"
#include "content/fight/FightContent.h"
#include "content/power/PowerWeaponReport.h"
#include "content/scenes/ArenaScene.h"
#include "content/tools/AssetWatcher.h"
#include "content/tools/Gallery.h"
#include "engine/audio/AudioRecorder.h"
#include "engine/core/AssetPaths.h"
#include "engine/core/Clock.h"
#include "engine/core/Debug.h"
#include "engine/core/PlayerPrefs.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/FileAccess.h"
#include "engine/platform/GameLoop.h"
#include "engine/platform/LaunchOptions.h"
#include "engine/platform/MallocArenas.h"
#include "engine/platform/Replay.h"
#include "engine/platform/ReplaySession.h"
#include "game/audio/AnalyticsReport.h"
#include "game/audio/AnalyticsSdk.h"
#include "game/economy/PlayTimeLog.h"

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace {

struct Options {
    bool headless = false;
    long long frames = -1; // -1: until the game quits
    bool seedGiven = false;
    unsigned seed = 0;
    std::string prefsPath;
    bool arena = false;
    bool showcase = false;
    int arenaEnemies = 5;
    std::string screenshotPath;
    int width = 0, height = 0; // 0: the default size
    int chapter = 0;           // 0: the chapter the menu shows
    int career = 0;            // levels of a headless career (0: none)
    content::TalentStrategy careerTalents = content::TalentStrategy::All;
    std::string analyticsPath;
    std::string analyticsReportPath; // print this file's funnel and quit
    bool watchAssets = false;        // reload edited data files at each scene load
    std::string audioOutPath;        // render the run's sound to this WAV file
    bool quiet = false;              // no diagnostics on standard error
    std::string recordPath;          // write the run as a replay file
    std::string replayPath;          // play this replay file back
    bool watchReplay = false;        // show the replay in a window
    std::string galleryPath;         // draw every screen into this folder and quit
};

// A whole number in [min, max] written in decimal; false (with a message) otherwise.
bool ParseWhole(const std::string& option, const char* text, long long min, long long max, long long& out,
                std::string& error) {
    const std::string_view s(text);
    long long v = 0;
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (s.empty() || ec != std::errc() || end != s.data() + s.size() || v < min || v > max) {
        error = option + " needs a whole number from " + std::to_string(min) + " to " + std::to_string(max) +
                ", got '" + text + "'";
        return false;
    }
    out = v;
    return true;
}

// A path that must not be empty (an empty one would quietly mean "the default").
bool ParsePath(const std::string& option, const char* text, std::string& out, std::string& error) {
    if (!*text) {
        error = option + " needs a file path, got an empty one";
        return false;
    }
    out = text;
    return true;
}

// Whether a file can be written at `path` at the end of the run (checked before it starts, so a
// long run does not end in a failed screenshot).
bool CheckWritable(const std::string& option, const std::string& path, std::string& error) {
    namespace fs = std::filesystem;
    std::error_code ec;
    const fs::path folder =
        fs::path(path).parent_path().empty() ? fs::path(".") : fs::path(path).parent_path();
    if (fs::is_directory(path, ec))
        error = option + " " + path + " is a folder, not a file";
    else if (!fs::is_directory(folder, ec))
        error = option + " " + path + ": the folder " + folder.string() + " does not exist";
    else if (!engine::IsWritable(folder.string()) || (fs::exists(path, ec) && !engine::IsWritable(path)))
        error = option + " " + path + " cannot be written";
    return error.empty();
}

// One command-line option: its name, what its value is (null for a switch), its help line and
// what it sets.
struct OptionRow {
    const char* name;
    const char* value;
    const char* help;
    std::function<bool(Options&, const char* value, std::string& error)> apply;
};

const std::vector<OptionRow>& OptionTable() {
    static const std::vector<OptionRow> table = {
        {"--headless", nullptr, "run without a window or sound (automatic play, for tests)",
         [](Options& o, const char*, std::string&) { return o.headless = true; }},
        {"--frames", "N", "stop after N frames (0 to 1000000000)",
         [](Options& o, const char* v, std::string& e) {
             return ParseWhole("--frames", v, 0, 1000000000, o.frames, e);
         }},
        {"--seed", "N", "seed the random numbers (0 to 4294967295; deterministic headless runs)",
         [](Options& o, const char* v, std::string& e) {
             long long n = 0;
             if (!ParseWhole("--seed", v, 0, std::numeric_limits<unsigned>::max(), n, e)) return false;
             o.seed = static_cast<unsigned>(n);
             return o.seedGiven = true;
         }},
        {"--prefs", "PATH", "stored-settings file to use instead of the user's data folder",
         [](Options& o, const char* v, std::string& e) { return ParsePath("--prefs", v, o.prefsPath, e); }},
        {"--size", "WxH", "window size in pixels (default 540x960; headless 1080x1920)",
         [](Options& o, const char* v, std::string& e) {
             if (engine::ParseSize(v, o.width, o.height)) return true;
             e = std::string("--size needs a size like 540x960 (each side 1 to 16384), got '") + v + "'";
             return false;
         }},
        {"--screenshot", "PATH", "write the last frame as a PNG (drawn off-screen when headless)",
         [](Options& o, const char* v, std::string& e) {
             return ParsePath("--screenshot", v, o.screenshotPath, e) && CheckWritable("--screenshot", v, e);
         }},
        {"--arena", nullptr,
         "a practice fight (see --enemies); headless it prints each kill and the result, then quits",
         [](Options& o, const char*, std::string&) { return o.arena = true; }},
        {"--enemies", "N", "enemies of the practice fight (0 to 100000, default 5)",
         [](Options& o, const char* v, std::string& e) {
             long long n = 0;
             if (!ParseWhole("--enemies", v, 0, 100000, n, e)) return false;
             o.arenaEnemies = static_cast<int>(n);
             return true;
         }},
        {"--showcase", nullptr, "a look at the game's pieces: figures and sparks under the game's own screen",
         [](Options& o, const char*, std::string&) { return o.showcase = true; }},
        {"--chapter", "N", "play levels of chapter N (default: the menu's chapter); headless, one level",
         [](Options& o, const char* v, std::string& e) {
             long long n = 0;
             if (!ParseWhole("--chapter", v, 1, 1000000, n, e)) return false;
             o.chapter = static_cast<int>(n);
             return true;
         }},
        {"--career", "N",
         "headless: play N levels (1 to 100000) from the menu by tapping, as a thrifty player; a line per "
         "level and a summary",
         [](Options& o, const char* v, std::string& e) {
             long long n = 0;
             if (!ParseWhole("--career", v, 1, 100000, n, e)) return false;
             o.career = static_cast<int>(n);
             return true;
         }},
        {"--talents", "all|none|damage",
         "with --career: how it buys talents: all (every entry it can afford, at once), none (never), "
         "damage (saves up to each damage entry and buys the chain up to it; default all)",
         [](Options& o, const char* v, std::string& e) {
             if (content::ParseTalentStrategy(v, o.careerTalents)) return true;
             e = std::string("--talents needs all, none or damage, got '") + v + "'";
             return false;
         }},
        {"--analytics", "PATH",
         "file the analytics events go to (default: analytics.jsonl beside the stored settings)",
         [](Options& o, const char* v, std::string& e) {
             return ParsePath("--analytics", v, o.analyticsPath, e);
         }},
        {"--start-time", "T",
         "a simulated clock from the local time T (\"12/1/2026 9:00:00 AM\"), moving with the frames, for "
         "the vault and the daily rewards (default: the real clock)",
         [](Options&, const char* v, std::string& e) {
             return content::ParseStartTime(v, content::RunClock(), e);
         }},
        {"--hours-per-level", "H", "headless: the clock jumps H hours after each level (default 0)",
         [](Options&, const char* v, std::string& e) {
             return content::ParseHoursPerLevel(v, content::RunClock(), e);
         }},
        {"--audio-out", "PATH",
         "render the run's sound to a 16-bit WAV file as long as its game time (no sound card needed)",
         [](Options& o, const char* v, std::string& e) {
             return ParsePath("--audio-out", v, o.audioOutPath, e) && CheckWritable("--audio-out", v, e);
         }},
        {"--watch-assets", nullptr,
         "reload edited data files (assets/**/*.json) at every scene load; a broken edit keeps the old "
         "data and is shown on screen",
         [](Options& o, const char*, std::string&) { return o.watchAssets = true; }},
        {"--analytics-report", "FILE",
         "print an analytics file's funnel per chapter (starts, wins, losses per floor, win rate, "
         "talent purchases) and quit",
         [](Options& o, const char* v, std::string& e) {
             return ParsePath("--analytics-report", v, o.analyticsReportPath, e);
         }},
        {"--gallery", "DIR",
         "draw every screen of the game (menu pages, level panels, fight, results) off-screen into DIR as "
         "PNG files and quit; stored progress is not touched",
         [](Options& o, const char* v, std::string& e) {
             return ParsePath("--gallery", v, o.galleryPath, e);
         }},
        // Output: results on standard output, diagnostics on standard error.
        {"--quiet", nullptr,
         "no diagnostics (scene, analytics and loading lines) on standard error; results still print",
         [](Options& o, const char*, std::string&) { return o.quiet = true; }},
        {"--record", "FILE",
         "write the run (its start, its save, every input and frame time) to a replay file; see "
         "docs/REPLAYS.md",
         [](Options& o, const char* v, std::string& e) {
             return ParsePath("--record", v, o.recordPath, e) && CheckWritable("--record", v, e);
         }},
        {"--replay", "FILE",
         "play a replay file back headless on its recorded save (--prefs PATH: overwritten with it; else "
         "a temporary file) and clock, then check the stored settings against the recorded end",
         [](Options& o, const char* v, std::string& e) { return ParsePath("--replay", v, o.replayPath, e); }},
        {"--watch", nullptr, "with --replay: show the replay in a window",
         [](Options& o, const char*, std::string&) { return o.watchReplay = true; }},
    };
    return table;
}

// The usage text: on standard output when asked for, on standard error after a mistake.
void PrintUsage(std::FILE* to) {
    std::string usage = "usage: highrise-brawl [options]\n"
                        "Results go to standard output, diagnostics to standard error.\n";
    for (const OptionRow& row : OptionTable()) {
        std::string left = std::string("  ") + row.name + (row.value ? std::string(" ") + row.value : "");
        left.resize(std::max<std::size_t>(left.size() + 2, 20), ' ');
        usage += left + row.help + "\n";
    }
    usage += "  -h, --help          this text\n";
    std::fputs(usage.c_str(), to);
}

// Returns 0 to go on, or the exit status to stop with (-1: stop with 0).
int Parse(const std::vector<std::string>& args, Options& o) {
    const std::size_t argc = args.size();
    for (std::size_t i = 0; i < argc; ++i) {
        const std::string& a = args[i];
        if (a == "--help" || a == "-h") {
            PrintUsage(stdout);
            return -1;
        }
        const auto& table = OptionTable();
        const auto row =
            std::find_if(table.begin(), table.end(), [&](const OptionRow& r) { return a == r.name; });
        if (row == table.end()) {
            std::fprintf(stderr, "highrise-brawl: unknown option '%s'\n", a.c_str());
            PrintUsage(stderr);
            return 2;
        }
        const char* value = "";
        if (row->value) {
            if (i + 1 >= argc) {
                std::fprintf(stderr, "highrise-brawl: %s needs a value (%s)\n", row->name, row->value);
                return 2;
            }
            value = args[++i].c_str();
        }
        std::string error;
        if (!row->apply(o, value, error)) {
            std::fprintf(stderr, "highrise-brawl: %s\n", error.c_str());
            return 2;
        }
    }
    return 0;
}

bool HasDisplay() {
    const char* x = std::getenv("DISPLAY");
    const char* w = std::getenv("WAYLAND_DISPLAY");
    return (x && *x) || (w && *w);
}

// Replays: the options that shape a run are kept in the header and applied again when it plays.
const std::vector<std::string>& ReplayedOptions() {
    static const std::vector<std::string> names = {"--chapter", "--career",  "--hours-per-level",
                                                   "--arena",   "--enemies", "--showcase"};
    return names;
}

// The options of the command line that a replay applies again, with their values.
std::vector<std::string> OptionsToReplay(const std::vector<std::string>& args) {
    std::vector<std::string> kept;
    const auto& table = OptionTable();
    const auto& replayed = ReplayedOptions();
    for (std::size_t i = 0; i < args.size(); ++i) {
        const auto row =
            std::find_if(table.begin(), table.end(), [&](const OptionRow& r) { return args[i] == r.name; });
        if (row == table.end()) continue;
        const bool keep = std::find(replayed.begin(), replayed.end(), args[i]) != replayed.end();
        if (keep) kept.push_back(args[i]);
        if (row->value && i + 1 < args.size() && keep) kept.push_back(args[i + 1]);
        if (row->value) ++i;
    }
    return kept;
}

std::string GameVersion() {
#ifdef HB_VERSION
    return HB_VERSION;
#else
    return "";
#endif
}

// Reads --replay's file and sets the run up as it was recorded (its options, seed, clock, screen and
// length); a recording run gets a simulated clock from now, so that its replay has the same clock.
// Returns 0 to go on, or the exit status to stop with.
int PrepareReplay(Options& o, std::optional<engine::Replay>& replay) {
    if (o.replayPath.empty()) {
        if (o.watchReplay) {
            std::fprintf(stderr, "highrise-brawl: --watch needs --replay FILE\n");
            return 2;
        }
        if (!o.recordPath.empty() && !content::RunClock().simulated) {
            content::RunClock().simulated = true;
            content::RunClock().start = engine::DateTime::Parse(engine::Clock::Now().ToString()).value();
        }
        return 0;
    }
    if (!o.recordPath.empty()) {
        std::fprintf(stderr, "highrise-brawl: --record and --replay cannot be used together\n");
        return 2;
    }
    auto read = engine::ReadReplay(o.replayPath);
    if (!read) {
        std::fprintf(stderr, "highrise-brawl: %s\n", read.error().c_str());
        return 2;
    }
    const engine::ReplayHeader& h = read.value().header;
    if (h.gameVersion != GameVersion()) {
        std::fprintf(stderr, "highrise-brawl: %s was recorded by game version %s, this is version %s\n",
                     o.replayPath.c_str(), h.gameVersion.c_str(), GameVersion().c_str());
        return 2;
    }
    if (int status = Parse(h.options, o); status != 0) {
        std::fprintf(stderr, "highrise-brawl: %s holds options this game does not take\n",
                     o.replayPath.c_str());
        return 2;
    }
    o.seed = h.seed;
    o.seedGiven = true;
    o.headless = !o.watchReplay;
    o.width = h.screenWidth;
    o.height = h.screenHeight;
    content::RunClock().simulated = true;
    content::RunClock().start = engine::DateTime::Parse(h.clockStart).value();
    replay = std::move(read.value());
    return 0;
}

// Overwrites the stored settings with a replay's start.
void RestoreSave(const std::vector<std::pair<std::string, engine::PlayerPrefs::StoredValue>>& save) {
    engine::PlayerPrefs::Scope scope;
    engine::PlayerPrefs::DeleteAll();
    for (const auto& [key, value] : save) {
        if (const int* i = std::get_if<int>(&value))
            engine::PlayerPrefs::SetInt(key, *i);
        else if (const float* f = std::get_if<float>(&value))
            engine::PlayerPrefs::SetFloat(key, *f);
        else
            engine::PlayerPrefs::SetString(key, std::get<std::string>(value));
    }
}

} // namespace

int main(int argc, char** argv) {
    engine::LimitMallocArenas(2); // before any thread starts
    Options options;
    const std::vector<std::string> args(argv + 1, argv + argc);
    if (int status = Parse(args, options); status != 0) return status < 0 ? 0 : status;
    if (options.quiet) engine::Debug::SetQuiet(true);
    std::optional<engine::Replay> replay;
    if (int status = PrepareReplay(options, replay); status != 0) return status;
    if (!options.analyticsReportPath.empty()) {
        const auto report = AnalyticsReport::FromFile(options.analyticsReportPath);
        if (!report) {
            std::fprintf(stderr, "highrise-brawl: %s\n", report.error().c_str());
            return 1;
        }
        std::fputs(report.value().ToText().c_str(), stdout);
        return 0;
    }

    // The gallery draws off-screen at phone size on a progress of its own, whatever the machine.
    const bool gallery = !options.galleryPath.empty();
    if (gallery) {
        options.headless = true;
        if (options.width == 0) {
            options.width = 540;
            options.height = 960;
        }
    }
    if (!options.headless && !HasDisplay()) {
        if (!options.quiet) std::fputs("No display found: playing headless.\n", stderr);
        options.headless = true;
    }
    engine::Application::isHeadless = options.headless;

    // The game's data: $HB_ASSETS, else beside the installed or built binary; never the source tree.
    const std::string dataFolder = engine::FindDataFolder();
    if (dataFolder.empty()) {
        std::string looked;
        for (const std::string& c : engine::DataFolderCandidates())
            looked += (looked.empty() ? "" : ", ") + c;
        std::fprintf(
            stderr,
            "highrise-brawl: the game data was not found (looked in: %s); set HB_ASSETS to its folder\n",
            looked.c_str());
        return 1;
    }
    engine::AssetPaths::SetRoot(dataFolder);
    const std::string assetsHash =
        replay || !options.recordPath.empty() ? engine::AssetsHash(dataFolder) : std::string();
    if (replay && replay->header.assetsHash != assetsHash) {
        std::fprintf(stderr, "highrise-brawl: %s was recorded with game data %s, this game's data is %s\n",
                     options.replayPath.c_str(), replay->header.assetsHash.c_str(), assetsHash.c_str());
        return 2;
    }

    // A replay without --prefs plays on a temporary file, removed at the end.
    std::filesystem::path replayFolder;
    if (replay && options.prefsPath.empty()) {
        replayFolder = std::filesystem::temp_directory_path() /
                       ("highrise-replay-" +
                        std::to_string(std::chrono::steady_clock::now().time_since_epoch().count()));
        std::error_code ec;
        std::filesystem::remove_all(replayFolder, ec);
        std::filesystem::create_directories(replayFolder, ec);
        options.prefsPath = (replayFolder / "prefs.sqlite3").string();
    }
    const std::string prefsPath =
        options.prefsPath.empty() ? engine::PlayerPrefs::DefaultPath() : options.prefsPath;
    // A file that cannot be used has been reported; the game goes on with settings in memory. The
    // gallery plays on a progress of its own in memory and never touches the stored one.
    engine::Result<void> opened = engine::Result<void>::Ok();
    if (gallery)
        engine::PlayerPrefs::OpenInMemory();
    else
        opened = engine::PlayerPrefs::Open(prefsPath);
    if (!opened && engine::PlayerPrefs::CurrentStorage() == engine::PlayerPrefs::Storage::InUseElsewhere) {
        // Two copies on one file would overwrite each other's progress.
        std::fprintf(stderr, "highrise-brawl: %s is in use by another copy of the game; close it first\n",
                     prefsPath.c_str());
        return 1;
    }
    if (replay) RestoreSave(replay->header.save);
    const auto startSave = engine::PlayerPrefs::Snapshot(); // before this run writes anything
    // Analytics events go to a JSON-lines file beside the stored settings unless a path is given.
    if (options.analyticsPath.empty())
        options.analyticsPath = (std::filesystem::path(prefsPath).parent_path() / "analytics.jsonl").string();
    if (gallery)
        AnalyticsSdk::Install(nullptr);
    else
        AnalyticsSdk::Install(
            std::make_shared<JsonLinesAnalyticsSdk>(options.analyticsPath, AnalyticsSession::ForThisRun()));
    if (!options.seedGiven)
        options.seed = static_cast<unsigned>(std::chrono::steady_clock::now().time_since_epoch().count());
    engine::Random::InitState(options.seed);

    // A headless run without a frame count ends when the game quits, or after an hour of game time.
    if (replay) options.frames = engine::ReplayPlayer::FramesOf(*replay);
    if (options.headless && options.frames < 0)
        options.frames = options.career > 0 ? content::CareerFrameLimit(options.career) : 60LL * 60 * 60;

    engine::Runtime runtime;
    std::optional<content::SimulatedClock> simulatedClock; // the wall clock of seeded runs
    if (content::RunClock().simulated) simulatedClock.emplace(runtime, content::RunClock().start);
    engine::LaunchOptions launch;
    launch.headless = options.headless;
    launch.frames = options.frames;
    launch.screenshotPath = options.screenshotPath;
    launch.width = options.width;
    launch.height = options.height;
    launch.drawOffscreen = gallery;
    engine::Input::Install();
    if (const auto loaded = content::LoadGameData(); !loaded) {
        // One line per problem, each naming the file and the field.
        const std::string& error = loaded.error();
        std::string lines;
        for (std::size_t at = 0, next = 0; at <= error.size(); at = next + 1) {
            next = std::min(error.find('\n', at), error.size());
            lines += "\n  " + error.substr(at, next - at);
        }
        std::fprintf(stderr, "highrise-brawl: the game data is broken:%s\n", lines.c_str());
        return 1;
    }
    if (options.chapter > 0 && !content::FindChapter(options.chapter)) {
        std::fprintf(stderr, "highrise-brawl: there is no chapter %d (chapters: %s)\n", options.chapter,
                     content::ChapterNumbers().c_str());
        return 2;
    }
    // The window and renderer (nothing headless) open before the first scene and after the game's
    // data, whose drawings are painted while the window opens.
    engine::GameLoop loop(launch);
    if (auto windowOpen = loop.Open(runtime); !windowOpen) {
        std::fprintf(stderr, "highrise-brawl: %s\n", windowOpen.error().c_str());
        return 1;
    }
    if (options.watchAssets) content::WatchAssets(engine::AssetPaths::Root());
    content::RegisterScenes();
    engine::ReplayRecorder replayRecorder;
    if (!options.recordPath.empty()) {
        engine::ReplayHeader header;
        header.gameVersion = GameVersion();
        header.assetsHash = assetsHash;
        header.options = OptionsToReplay(args);
        header.seed = options.seed;
        header.clockStart = content::RunClock().start.ToString();
        header.screenWidth = engine::Screen::width();
        header.screenHeight = engine::Screen::height();
        header.fixedStep = !loop.windowed() || !options.screenshotPath.empty();
        header.save = startSave;
        if (auto started = replayRecorder.Start(options.recordPath, header, loop); !started) {
            std::fprintf(stderr, "highrise-brawl: %s\n", started.error().c_str());
            return 1;
        }
        content::SetClockJumpListener(
            [&replayRecorder](double seconds) { replayRecorder.ClockJump(seconds); });
    }
    engine::ReplayPlayer replayPlayer;
    engine::AudioRecorder recorder;
    if (!options.audioOutPath.empty()) recorder.Start(runtime, options.audioOutPath);
    engine::Ref<content::Career> careerPlayer;
    if (gallery) {
        const auto shot = content::ShootGallery(runtime, loop, options.galleryPath,
                                                [](const content::GalleryPicture& picture) {
                                                    std::printf("gallery: %s\n", picture.path.c_str());
                                                    std::fflush(stdout);
                                                });
        runtime.DestroyAll();
        engine::PlayerPrefs::Close();
        if (!shot) std::fprintf(stderr, "highrise-brawl: %s\n", shot.error().c_str());
        return shot ? 0 : 1;
    }
    if (options.showcase) {
        runtime.LoadNow(runtime.SceneByName("Showcase").buildIndex);
    } else if (options.arena) {
        content::NextArena().enemies = options.arenaEnemies;
        if (options.headless) content::NextArena().quitAfterResult = 1.0f;
        runtime.LoadNow(content::RegisterArenaScene());
    } else {
        // Headless, an automatic player plays one level from the menu and quits. A replay starts no
        // player: its recorded taps play. A replay, and a recording no automatic player reports on
        // (by hand, or a career), write what each level does, so that both print the same lines;
        // neither report ends the run, which lasts as long as the recorded one.
        if (replay) {
            if (options.chapter > 0 && options.career == 0) content::StartChosenChapter(options.chapter);
        } else if (options.career > 0) {
            content::CareerOptions career;
            career.levels = options.career;
            career.talents = options.careerTalents;
            careerPlayer = content::StartCareer(career);
        } else if (!options.headless) {
            if (options.chapter > 0) content::StartChosenChapter(options.chapter);
        } else {
            content::AutoPlayOptions autoPlay;
            autoPlay.chapter = options.chapter;
            autoPlay.report = content::WithPowerWeaponsLine();
            content::StartAutoPlayer(autoPlay);
        }
        const bool recorded = !options.recordPath.empty() && (options.career > 0 || !options.headless);
        if (replay || recorded)
            content::StartLevelReport(content::WithPowerWeaponsLine())->giveUpAfter =
                std::numeric_limits<float>::infinity();
        runtime.LoadNow(0);
    }
    if (replay)
        replayPlayer.Start(std::move(*replay), loop, [](double seconds) { content::JumpClock(seconds); });

    int status = loop.Run(runtime);
    if (auto written = recorder.Finish(); !written) {
        std::fprintf(stderr, "highrise-brawl: %s\n", written.error().c_str());
        status = 1;
    }
    if (status == 0 && options.career > 0 && options.replayPath.empty())
        status = content::CareerExitStatus(careerPlayer.get());
    runtime.DestroyAll();
    if (options.headless && !options.arena && !options.showcase) std::puts(PlayTimeLog::Line().c_str());
    if (!options.recordPath.empty()) {
        content::SetClockJumpListener({});
        if (auto written = replayRecorder.Finish(); !written) {
            std::fprintf(stderr, "highrise-brawl: %s\n", written.error().c_str());
            status = 1;
        }
    }
    if (!options.replayPath.empty()) {
        if (auto same = replayPlayer.CheckEnd(); !same) {
            std::fprintf(stderr, "highrise-brawl: replay: %s\n", same.error().c_str());
            status = 1;
        } else {
            std::fprintf(stderr, "replay: the stored settings at the end are the recorded run's\n");
        }
    }
    engine::PlayerPrefs::Close();
    if (!replayFolder.empty()) {
        std::error_code ec;
        std::filesystem::remove_all(replayFolder, ec);
    }
    if (loop.windowed()) {
        // What has to last is written: the stored settings are closed, analytics events and the
        // replay were written as they came. Taking the window, the graphics context and its
        // driver's threads apart one by one is left to the system, which does it at once.
        std::fflush(nullptr);
        std::_Exit(status);
    }
    return status;
}
