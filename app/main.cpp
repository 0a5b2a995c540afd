// Highrise Brawl: command line, then a windowed or headless run of the game.

#include "content/GameContent.h"
#include "content/autoplay/AutoPlayer.h"
#include "content/autoplay/Career.h"
#include "content/daily/SimulatedClock.h"
#include "content/fight/FightContent.h"
#include "content/scenes/ArenaScene.h"
#include "engine/core/Debug.h"
#include "engine/core/PlayerPrefs.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/platform/GameLoop.h"
#include "engine/platform/LaunchOptions.h"
#include "game/audio/AnalyticsSdk.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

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
    std::string analyticsPath;
};

void PrintUsage() {
    std::puts("usage: highrise-brawl [--headless] [--frames N] [--seed N] [--prefs PATH] [--size WxH]\n"
              "                      [--screenshot PATH]\n"
              "  --headless      run without a window or sound (automatic play, for tests)\n"
              "  --frames N      stop after N frames\n"
              "  --seed N        seed the random numbers (deterministic headless runs)\n"
              "  --prefs PATH    stored-settings file to use instead of the user's data folder\n"
              "  --size WxH      window size in pixels (default 540x960; headless 1080x1920)\n"
              "  --screenshot PATH  write the last frame as a PNG (drawn off-screen when headless)\n"
              "  --arena [--enemies N]  a practice fight against N enemies (default 5); headless it\n"
              "                  prints each kill and the result, then quits\n"
              "  --showcase      a look at the game's pieces: figures, sparks and screen panels\n"
              "  --chapter N     headless: play one level of chapter N (default: the menu's chapter)\n"
              "  --career N      headless: play N levels from the menu by tapping, as a thrifty player\n"
              "  --analytics PATH  file the analytics events go to (default: analytics.jsonl beside\n"
              "                  the stored settings)\n"
              "  --start-time T  headless: a simulated clock from local time T (\"12/1/2026 9:00:00 AM\")\n"
              "  --hours-per-level H  headless: the clock jumps H hours after each level (default 0)");
}

bool ParseNumber(const char* text, long long& out) {
    char* end = nullptr;
    long long v = std::strtoll(text, &end, 10);
    if (!end || *end != '\0' || v < 0) return false;
    out = v;
    return true;
}

// Returns 0 to go on, or the exit status to stop with.
int Parse(int argc, char** argv, Options& o) {
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        auto value = [&](const char* what) -> const char* {
            if (i + 1 >= argc) {
                std::fprintf(stderr, "highrise-brawl: %s needs %s\n", a.c_str(), what);
                return nullptr;
            }
            return argv[++i];
        };
        if (a == "--headless") {
            o.headless = true;
        } else if (a == "--frames" || a == "--seed") {
            const char* v = value("a whole number");
            long long n = 0;
            if (!v || !ParseNumber(v, n)) {
                if (v)
                    std::fprintf(stderr, "highrise-brawl: %s needs a whole number, got '%s'\n", a.c_str(), v);
                return 2;
            }
            if (a == "--frames") {
                o.frames = n;
            } else {
                o.seed = static_cast<unsigned>(n);
                o.seedGiven = true;
            }
        } else if (a == "--prefs") {
            const char* v = value("a file path");
            if (!v) return 2;
            o.prefsPath = v;
        } else if (a == "--size") {
            const char* v = value("a size like 540x960");
            if (!v) return 2;
            if (!engine::ParseSize(v, o.width, o.height)) {
                std::fprintf(stderr, "highrise-brawl: --size needs a size like 540x960, got '%s'\n", v);
                return 2;
            }
        } else if (a == "--screenshot") {
            const char* v = value("a file path");
            if (!v) return 2;
            o.screenshotPath = v;
        } else if (a == "--arena") {
            o.arena = true;
        } else if (a == "--showcase") {
            o.showcase = true;
        } else if (a == "--enemies") {
            const char* v = value("a whole number");
            long long n = 0;
            if (!v || !ParseNumber(v, n) || n > 100000) {
                if (v) std::fprintf(stderr, "highrise-brawl: --enemies needs 0 to 100000, got '%s'\n", v);
                return 2;
            }
            o.arenaEnemies = static_cast<int>(n);
        } else if (a == "--chapter") {
            const char* v = value("a chapter number");
            long long n = 0;
            if (!v || !ParseNumber(v, n) || n < 1 || n > 1000000) {
                if (v)
                    std::fprintf(stderr, "highrise-brawl: --chapter needs a chapter number, got '%s'\n", v);
                return 2;
            }
            o.chapter = static_cast<int>(n);
        } else if (a == "--career") {
            const char* v = value("a number of levels");
            long long n = 0;
            if (!v || !ParseNumber(v, n) || n < 1 || n > 100000) {
                if (v)
                    std::fprintf(stderr, "highrise-brawl: --career needs 1 to 100000 levels, got '%s'\n", v);
                return 2;
            }
            o.career = static_cast<int>(n);
        } else if (a == "--analytics") {
            const char* v = value("a file path");
            if (!v) return 2;
            o.analyticsPath = v;
        } else if (a == "--start-time" || a == "--hours-per-level") {
            const char* v = value(a == "--start-time" ? "a date and time" : "a number of hours");
            std::string error;
            if (!v || !(a == "--start-time" ? content::ParseStartTime(v, content::RunClock(), error)
                                            : content::ParseHoursPerLevel(v, content::RunClock(), error))) {
                if (v) std::fprintf(stderr, "highrise-brawl: %s\n", error.c_str());
                return 2;
            }
        } else if (a == "--help" || a == "-h") {
            PrintUsage();
            return -1;
        } else {
            std::fprintf(stderr, "highrise-brawl: unknown option '%s'\n", a.c_str());
            PrintUsage();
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

} // namespace

int main(int argc, char** argv) {
    Options options;
    if (int status = Parse(argc, argv, options); status != 0) return status < 0 ? 0 : status;

    if (!options.headless && !HasDisplay()) {
        std::puts("No display found: playing headless.");
        options.headless = true;
    }
    engine::Application::isHeadless = options.headless;

    const std::string prefsPath =
        options.prefsPath.empty() ? engine::PlayerPrefs::DefaultPath() : options.prefsPath;
    engine::PlayerPrefs::Open(prefsPath);
    // Analytics events go to a JSON-lines file beside the stored settings unless a path is given.
    if (options.analyticsPath.empty())
        options.analyticsPath = (std::filesystem::path(prefsPath).parent_path() / "analytics.jsonl").string();
    AnalyticsSdk::Install(std::make_shared<JsonLinesAnalyticsSdk>(options.analyticsPath));
    if (!options.seedGiven)
        options.seed = static_cast<unsigned>(std::chrono::steady_clock::now().time_since_epoch().count());
    engine::Random::InitState(options.seed);

    // A headless run without a frame count ends when the game quits, or after an hour of game time.
    if (options.headless && options.frames < 0)
        options.frames = options.career > 0 ? content::CareerFrameLimit(options.career) : 60LL * 60 * 60;

    engine::Runtime runtime;
    std::optional<content::SimulatedClock> simulatedClock; // the wall clock of seeded runs
    if (content::RunClock().simulated) simulatedClock.emplace(runtime, content::RunClock().start);
    std::string error;
    engine::LaunchOptions launch;
    launch.headless = options.headless;
    launch.frames = options.frames;
    launch.screenshotPath = options.screenshotPath;
    launch.width = options.width;
    launch.height = options.height;
    engine::GameLoop loop(launch); // window and renderer, or nothing headless; before the first scene
    if (!loop.Open(runtime, error)) {
        std::fprintf(stderr, "highrise-brawl: %s\n", error.c_str());
        return 1;
    }
    engine::Input::Install();
    if (!content::LoadGameData(error)) {
        std::fprintf(stderr, "highrise-brawl: the game data is broken: %s\n", error.c_str());
        return 1;
    }
    if (options.chapter > 0 && !content::FindChapter(options.chapter)) {
        std::fprintf(stderr, "highrise-brawl: there is no chapter %d (chapters: %s)\n", options.chapter,
                     content::ChapterNumbers().c_str());
        return 2;
    }
    content::RegisterScenes();
    if (options.showcase) {
        runtime.LoadNow(runtime.SceneByName("Showcase").buildIndex);
    } else if (options.arena) {
        content::NextArena().enemies = options.arenaEnemies;
        if (options.headless) content::NextArena().quitAfterResult = 1.0f;
        runtime.LoadNow(content::RegisterArenaScene());
    } else {
        // Headless, an automatic player plays one level from the menu and quits.
        if (options.career > 0) {
            content::CareerOptions career;
            career.levels = options.career;
            content::StartCareer(career);
        } else if (options.headless) {
            content::AutoPlayOptions autoPlay;
            autoPlay.chapter = options.chapter;
            content::StartAutoPlayer(autoPlay);
        }
        runtime.LoadNow(0);
    }

    const int status = loop.Run(runtime);
    runtime.DestroyAll();
    engine::PlayerPrefs::Close();
    return status;
}
