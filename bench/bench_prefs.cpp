#include "engine/core/PlayerPrefs.h"

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

using engine::PlayerPrefs;

// Reading a stored setting the game reads every access (a resource's value): a memory lookup.
void BM_GetIntExistingKey(benchmark::State& state) {
    PlayerPrefs::OpenInMemory();
    for (int i = 0; i < 200; ++i)
        PlayerPrefs::SetInt("WinCountChapter" + std::to_string(i), i);
    const std::string key = "GameStatsPlay";
    PlayerPrefs::SetInt(key, 42);
    for (auto _ : state)
        benchmark::DoNotOptimize(PlayerPrefs::GetInt(key, 0));
    PlayerPrefs::Close();
}
BENCHMARK(BM_GetIntExistingKey);

// One durable write: committed to the SQLite file (WAL, synchronous=FULL) before it returns.
void BM_SetIntDurable(benchmark::State& state) {
    char name[] = "/tmp/hb-bench-prefs-XXXXXX";
    if (!mkdtemp(name)) {
        state.SkipWithError("cannot create a temporary folder");
        return;
    }
    const std::filesystem::path dir = name;
    if (!PlayerPrefs::Open((dir / "prefs.sqlite3").string())) {
        state.SkipWithError("cannot open the settings file");
        return;
    }
    for (int i = 0; i < 200; ++i)
        PlayerPrefs::SetInt("WinCountChapter" + std::to_string(i), i);
    int value = 0;
    // A new value every time: writing an unchanged value is skipped.
    for (auto _ : state)
        PlayerPrefs::SetInt("PlayerMoney", ++value);
    PlayerPrefs::Close();
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
}
BENCHMARK(BM_SetIntDurable)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
