// Highrise Brawl: command line, then a windowed or headless run of the game.

#include "content/GameContent.h"
#include "engine/core/Debug.h"
#include "engine/core/PlayerPrefs.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

struct Options {
    bool headless = false;
    long long frames = -1; // -1: until the game quits
    bool seedGiven = false;
    unsigned seed = 0;
    std::string prefsPath;
};

void PrintUsage() {
    std::puts("usage: highrise-brawl [--headless] [--frames N] [--seed N] [--prefs PATH]\n"
              "  --headless      run without a window or sound (automatic play, for tests)\n"
              "  --frames N      stop after N frames\n"
              "  --seed N        seed the random numbers (deterministic headless runs)\n"
              "  --prefs PATH    stored-settings file to use instead of the user's data folder");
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

    engine::PlayerPrefs::Open(options.prefsPath.empty() ? engine::PlayerPrefs::DefaultPath()
                                                        : options.prefsPath);
    if (!options.seedGiven)
        options.seed = static_cast<unsigned>(std::chrono::steady_clock::now().time_since_epoch().count());
    engine::Random::InitState(options.seed);

    engine::Runtime runtime;
    std::string error;
    if (!content::LoadGameData(error)) {
        std::fprintf(stderr, "highrise-brawl: the game data is broken: %s\n", error.c_str());
        return 1;
    }
    content::RegisterScenes();
    runtime.LoadNow(0);

    const float frameTime = 1.0f / 60.0f;
    // A headless run without a frame count ends when the game quits, or after an hour of game time.
    if (options.headless && options.frames < 0) options.frames = 60LL * 60 * 60;
    for (long long frame = 0; options.frames < 0 || frame < options.frames; ++frame) {
        runtime.Step(frameTime);
        if (engine::Application::quitRequested) break;
    }
    runtime.DestroyAll();
    engine::PlayerPrefs::Close();
    return 0;
}
