// Start-up, peak memory and idle CPU of the built game itself, each run a fresh process started as a
// player starts it (own stored-settings file in a scratch folder, output thrown away):
//   BM_StartupHeadless   --headless --frames 1: start to exit, to the menu and out
//   BM_StartupWindowed   --frames 1 in a window (needs a display, e.g. xvfb-run): to the first frame
//   BM_PeakMemoryLevel   --headless --seed 1: a whole level, the process's peak resident memory
//   BM_WindowedMenu      --frames 600 in a window on the menu: peak memory
//   BM_IdleMenuCpu       in a window on the menu, left alone: the CPU of all its threads (user + sys)
//                        over 10 s, from 3 s after the start (the menu is up), in percent of one core
// Counters: "median_ms", "peak_mb" and "cpu_pct" are medians over the runs. With HB_BASE_GAME set to
// another build's binary, each run of ours is followed by one of it and "base_median_ms",
// "base_peak_mb", "base_cpu_pct" give its medians: alternating runs, same machine load.
// HB_GAME overrides the binary measured (default: the one built beside this benchmark).

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <csignal>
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

// A started game: its process and the scratch folder of its stored settings.
struct Started {
    pid_t pid = 0;
    std::filesystem::path scratch;
    std::chrono::steady_clock::time_point start;
    std::string error;
};

// Starts the game with `args` on a fresh save; its output goes nowhere.
Started StartGame(const std::string& binary, const std::vector<std::string>& args) {
    Started s;
    s.scratch = std::filesystem::temp_directory_path() / ("hb-bench-startup-" + std::to_string(::getpid()));
    std::filesystem::remove_all(s.scratch);
    std::filesystem::create_directories(s.scratch);
    std::vector<std::string> all = {binary, "--prefs", (s.scratch / "prefs.db").string(), "--analytics",
                                    (s.scratch / "analytics.jsonl").string()};
    all.insert(all.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (std::string& a : all)
        argv.push_back(a.data());
    argv.push_back(nullptr);

    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_addopen(&files, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&files, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    s.start = std::chrono::steady_clock::now();
    const int spawned = posix_spawn(&s.pid, binary.c_str(), &files, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&files);
    if (spawned != 0) {
        s.pid = 0;
        s.error = "cannot start " + binary;
    }
    return s;
}

// Waits for a started game to end.
RunResult FinishGame(const std::string& binary, const Started& s) {
    RunResult r;
    int status = 0;
    rusage usage{};
    if (::wait4(s.pid, &status, 0, &usage) != s.pid) {
        r.error = "lost the game's process";
        return r;
    }
    const auto end = std::chrono::steady_clock::now();
    std::filesystem::remove_all(s.scratch);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        r.error = binary + " failed (exit status " +
                  std::to_string(WIFEXITED(status) ? WEXITSTATUS(status) : -1) +
                  "); run it by hand with the same options to see why";
        return r;
    }
    r.ok = true;
    r.wallMs = std::chrono::duration<double, std::milli>(end - s.start).count();
    r.peakMb = static_cast<double>(usage.ru_maxrss) / 1024.0; // kilobytes on Linux
    return r;
}

// Starts the game with `args` and waits for it.
RunResult RunGame(const std::string& binary, const std::vector<std::string>& args) {
    const Started s = StartGame(binary, args);
    if (!s.error.empty()) return {.error = s.error};
    return FinishGame(binary, s);
}

// The CPU seconds a live process has used so far, all its threads (user + sys); negative when it
// cannot be read (the process has ended).
double CpuSeconds(pid_t pid) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
    std::string line;
    if (!std::getline(in, line)) return -1;
    // The name (in brackets) may hold spaces: the fields are counted after its closing bracket.
    const size_t close = line.rfind(')');
    if (close == std::string::npos) return -1;
    std::istringstream fields(line.substr(close + 1));
    std::string field;
    double ticks = 0;
    for (int i = 3; i <= 15 && fields >> field; ++i)
        if (i == 14 || i == 15) ticks += std::stod(field); // utime, stime
    return ticks / static_cast<double>(::sysconf(_SC_CLK_TCK));
}

// Starts the game windowed on its menu, lets it come up, then measures its CPU over a stretch of
// wall time in which nobody touches it; the game is stopped afterwards.
RunResult IdleCpu(const std::string& binary, const std::vector<std::string>& args) {
    constexpr auto kSettle = std::chrono::seconds(3);
    constexpr auto kMeasured = std::chrono::seconds(10);
    Started s = StartGame(binary, args);
    if (!s.error.empty()) return {.error = s.error};
    std::this_thread::sleep_for(kSettle);
    const double before = CpuSeconds(s.pid);
    const auto from = std::chrono::steady_clock::now();
    std::this_thread::sleep_for(kMeasured);
    const double after = CpuSeconds(s.pid);
    const auto to = std::chrono::steady_clock::now();
    ::kill(s.pid, SIGKILL);
    int status = 0;
    ::waitpid(s.pid, &status, 0);
    std::filesystem::remove_all(s.scratch);
    RunResult r;
    if (before < 0 || after < 0) {
        r.error = binary + " ended before its idle CPU was measured; run it by hand with the same options";
        return r;
    }
    r.ok = true;
    r.wallMs = std::chrono::duration<double, std::milli>(to - from).count();
    r.cpuPct = 100.0 * (after - before) / (r.wallMs * 1e-3);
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

// Runs the game `args` once per iteration (and the base game after each, when given). Whole runs
// report their time and peak memory; idle runs (`idle`) their CPU.
void Measure(benchmark::State& state, const std::vector<std::string>& args, bool needsDisplay,
             bool idle = false) {
    const auto run = idle ? IdleCpu : RunGame;
    if (needsDisplay && !std::getenv("DISPLAY")) {
        state.SkipWithError("needs a display: run under xvfb-run");
        return;
    }
    const std::string ours = GameBinary();
    const char* baseEnv = std::getenv("HB_BASE_GAME");
    const std::string base = baseEnv ? baseEnv : "";
    Series mine, theirs;
    for (auto _ : state) {
        const RunResult r = run(ours, args);
        if (!r.ok) {
            state.SkipWithError(r.error.c_str());
            return;
        }
        mine.Add(r);
        state.SetIterationTime(r.wallMs * 1e-3);
        if (base.empty()) continue;
        const RunResult b = run(base, args);
        if (!b.ok) {
            state.SkipWithError(("the base game: " + b.error).c_str());
            return;
        }
        theirs.Add(b);
    }
    if (idle) {
        state.counters["cpu_pct"] = Median(mine.cpu);
        if (!base.empty()) state.counters["base_cpu_pct"] = Median(theirs.cpu);
        return;
    }
    state.counters["median_ms"] = Median(mine.ms);
    state.counters["peak_mb"] = Median(mine.mb);
    if (!base.empty()) {
        state.counters["base_median_ms"] = Median(theirs.ms);
        state.counters["base_peak_mb"] = Median(theirs.mb);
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

void BM_IdleMenuCpu(benchmark::State& state) {
    Measure(state, {"--frames", "1000000000", "--seed", "1"}, true, true);
}
BENCHMARK(BM_IdleMenuCpu)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
