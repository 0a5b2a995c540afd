// Frame cost of a practice fight: one fighter against a line of enemies that walk, punch and animate,
// headless (physics, animation and every game component; no drawing).

#include "content/GameContent.h"
#include "content/fight/FightContent.h"
#include "content/scenes/ArenaScene.h"
#include "engine/core/AssetDatabase.h"
#include "engine/core/Runtime.h"
#include "engine/testing/World.h"

#include "bench/BenchSupport.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

namespace {

void BM_ArenaFrame(benchmark::State& state) {
    const int enemies = static_cast<int>(state.range(0));
    engine::testing::World world({.seed = 99});
    if (!bench::LoadGame(state)) return;
    // Nobody dies, so the whole line keeps walking, punching and animating while it is measured.
    content::ArenaOptions options;
    options.enemies = enemies;
    options.heavyEvery = 4;
    options.healthScale = 1e6f;
    options.damageScale = 0;
    options.report = [](const std::string&) {};
    if (!bench::LoadArena(world, options, state)) return;
    world.StepSeconds(3.0f); // the front of the line has reached the fighter and fights

    std::vector<double> frames;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        world.Step();
        const auto end = std::chrono::steady_clock::now();
        const double seconds = std::chrono::duration<double>(end - start).count();
        frames.push_back(seconds);
        state.SetIterationTime(seconds);
    }
    std::sort(frames.begin(), frames.end());
    if (!frames.empty()) {
        state.counters["median_ms"] = frames[frames.size() / 2] * 1e3;
        state.counters["p95_ms"] = frames[std::min(frames.size() - 1, frames.size() * 95 / 100)] * 1e3;
    }
    state.counters["enemies"] = enemies;
    world.runtime().DestroyAll();
    content::NextArena() = content::ArenaOptions{};
    engine::AssetDatabase::Clear();
}
BENCHMARK(BM_ArenaFrame)
    ->Arg(100)
    ->Arg(1000)
    ->UseManualTime()
    ->Iterations(600)
    ->Unit(benchmark::kMillisecond);

// Building (and tearing down) the arena scene with many enemies: every renderer, collider and
// damageable joins and leaves its registry, which must cost the same per enemy at any count.
void BM_ArenaBuild(benchmark::State& state) {
    const int enemies = static_cast<int>(state.range(0));
    engine::testing::World world({.seed = 99});
    if (!bench::LoadGame(state)) return;
    content::ArenaOptions options;
    options.enemies = enemies;
    options.report = [](const std::string&) {};
    for (auto _ : state) {
        content::NextArena() = options;
        content::RegisterArenaScene();
        const auto start = std::chrono::steady_clock::now();
        if (!world.LoadScene("Arena")) {
            state.SkipWithError("the arena did not load");
            return;
        }
        world.Step(); // every component starts and registers
        const auto end = std::chrono::steady_clock::now();
        state.SetIterationTime(std::chrono::duration<double>(end - start).count());
        world.runtime().DestroyAll();
    }
    state.counters["enemies"] = enemies;
    content::NextArena() = content::ArenaOptions{};
    engine::AssetDatabase::Clear();
}
BENCHMARK(BM_ArenaBuild)
    ->Arg(1000)
    ->Arg(10000)
    ->UseManualTime()
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
