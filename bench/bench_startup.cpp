// Start-up, peak memory and idle CPU of the built game itself, each run a fresh process started as a
// player starts it (own stored-settings file in a scratch folder, output thrown away):
//   BM_StartupHeadless   --headless --frames 1: start to exit, to the menu and out
//   BM_StartupWindowed   --frames 1 in a window (needs a display, e.g. xvfb-run): to the first frame
//   BM_PeakMemoryLevel   --headless --seed 1: a whole level, the process's peak resident memory
//   BM_WindowedMenu      --frames 600 in a window on the menu: peak memory and the CPU of all its
//                        threads (user + sys) per second of wall time, in percent of one core
// Counters: "median_ms", "peak_mb" and "cpu_pct" are medians over the runs. With HB_BASE_GAME set to
// another build's binary, each run of ours is followed by one of it and "base_median_ms",
// "base_peak_mb", "base_cpu_pct" give its medians: alternating runs, same machine load.
// HB_GAME overrides the binary measured (default: the one built beside this benchmark).

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace {

struct RunResult {
    bool ok = false;
    double wallMs = 0;
    double peakMb = 0;
    double cpuPct = 0;
    std::string error;
};

std::string GameBinary() {
    if (const char* g = std::getenv("HB_GAME"); g && *g) return g;
    return HB_GAME_BINARY;
}

// Starts the game with `args` and waits for it; its output goes nowhere.
RunResult RunGame(const std::string& binary, const std::vector<std::string>& args) {
    RunResult r;
    const auto scratch =
        std::filesystem::temp_directory_path() / ("hb-bench-startup-" + std::to_string(::getpid()));
    std::filesystem::remove_all(scratch);
    std::filesystem::create_directories(scratch);
    std::vector<std::string> all = {binary, "--prefs", (scratch / "prefs.db").string(), "--analytics",
                                    (scratch / "analytics.jsonl").string()};
    all.insert(all.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (std::string& a : all)
        argv.push_back(a.data());
    argv.push_back(nullptr);

    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_addopen(&files, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&files, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    const auto start = std::chrono::steady_clock::now();
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, binary.c_str(), &files, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&files);
    if (spawned != 0) {
        r.error = "cannot start " + binary;
        return r;
    }
    int status = 0;
    rusage usage{};
    if (::wait4(pid, &status, 0, &usage) != pid) {
        r.error = "lost the game's process";
        return r;
    }
    const auto end = std::chrono::steady_clock::now();
    std::filesystem::remove_all(scratch);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        r.error = binary + " failed (exit status " +
                  std::to_string(WIFEXITED(status) ? WEXITSTATUS(status) : -1) +
                  "); run it by hand with the same options to see why";
        return r;
    }
    r.ok = true;
    r.wallMs = std::chrono::duration<double, std::milli>(end - start).count();
    r.peakMb = static_cast<double>(usage.ru_maxrss) / 1024.0; // kilobytes on Linux
    const double cpuS = static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
                        static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) * 1e-6;
    r.cpuPct = r.wallMs > 0 ? 100.0 * cpuS / (r.wallMs * 1e-3) : 0;
    return r;
}

double Median(std::vector<double> v) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v.size() % 2 ? v[v.size() / 2] : 0.5 * (v[v.size() / 2 - 1] + v[v.size() / 2]);
}

struct Series {
    std::vector<double> ms, mb, cpu;
    void Add(const RunResult& r) {
        ms.push_back(r.wallMs);
        mb.push_back(r.peakMb);
        cpu.push_back(r.cpuPct);
    }
};

void Measure(benchmark::State& state, const std::vector<std::string>& args, bool needsDisplay) {
    if (needsDisplay && !std::getenv("DISPLAY")) {
        state.SkipWithError("needs a display: run under xvfb-run");
        return;
    }
    const std::string ours = GameBinary();
    const char* baseEnv = std::getenv("HB_BASE_GAME");
    const std::string base = baseEnv ? baseEnv : "";
    Series mine, theirs;
    for (auto _ : state) {
        const RunResult r = RunGame(ours, args);
        if (!r.ok) {
            state.SkipWithError(r.error.c_str());
            return;
        }
        mine.Add(r);
        state.SetIterationTime(r.wallMs * 1e-3);
        if (base.empty()) continue;
        const RunResult b = RunGame(base, args);
        if (!b.ok) {
            state.SkipWithError(("the base game: " + b.error).c_str());
            return;
        }
        theirs.Add(b);
    }
    state.counters["median_ms"] = Median(mine.ms);
    state.counters["peak_mb"] = Median(mine.mb);
    state.counters["cpu_pct"] = Median(mine.cpu);
    if (!base.empty()) {
        state.counters["base_median_ms"] = Median(theirs.ms);
        state.counters["base_peak_mb"] = Median(theirs.mb);
        state.counters["base_cpu_pct"] = Median(theirs.cpu);
    }
}

void BM_StartupHeadless(benchmark::State& state) {
    Measure(state, {"--headless", "--frames", "1", "--seed", "1"}, false);
}
BENCHMARK(BM_StartupHeadless)->UseManualTime()->Iterations(15)->Unit(benchmark::kMillisecond);

void BM_StartupWindowed(benchmark::State& state) {
    Measure(state, {"--frames", "1", "--seed", "1"}, true);
}
BENCHMARK(BM_StartupWindowed)->UseManualTime()->Iterations(11)->Unit(benchmark::kMillisecond);

void BM_PeakMemoryLevel(benchmark::State& state) {
    Measure(state, {"--headless", "--seed", "1"}, false);
}
BENCHMARK(BM_PeakMemoryLevel)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);

void BM_WindowedMenu(benchmark::State& state) {
    Measure(state, {"--frames", "600", "--seed", "1"}, true);
}
BENCHMARK(BM_WindowedMenu)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
