// The fight's repeated effects (hit sparks, death bursts and particles, damage numbers, bullets and
// grenade blasts) come from pools: after a warm-up, a long fight against 100 enemies makes no new
// copies, and its frame time stays flat.

#include "content/GameContent.h"
#include "content/fight/FightContent.h"
#include "content/fight/RangedTemplates.h"
#include "content/scenes/ArenaScene.h"
#include "engine/core/AssetDatabase.h"
#include "engine/core/Runtime.h"
#include "engine/testing/World.h"
#include "game/framework/Pool.h"

#include "bench/BenchSupport.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

namespace {

double Median(std::vector<double> v) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// Arg 0: enemies; arg 1: 1 when the fighter fights with the gun and the grenade (bullets and blasts
// on top of the sparks, death effects and numbers), 0 with the default melee moves.
void BM_ArenaPooledEffects(benchmark::State& state) {
    const int enemies = static_cast<int>(state.range(0));
    const bool ranged = state.range(1) != 0;
    engine::testing::World world({.seed = 7});
    if (!bench::LoadGame(state)) return;
    // Enemies die one after another and every hit on the fighter shows a number (of 0: the fighter
    // never falls), so the effects keep coming for the whole measurement.
    content::ArenaOptions options;
    options.enemies = enemies;
    options.heavyEvery = 4;
    options.damageScale = 0;
    options.report = [](const std::string&) {};
    if (ranged) {
        // Tougher enemies, so that the shots and blasts keep coming through the whole measurement.
        options.fighterMoves = {&content::GunMovePrefab(), &content::GrenadeMovePrefab()};
        options.healthScale = 10;
    }
    Pool::InitPool();
    if (!bench::LoadArena(world, options, state)) return;
    world.StepSeconds(30.0f); // warm-up: the pools reach the size the fight needs

    const long long createdBefore = Pool::CreatedCopies();
    const long long handedOutBefore = Pool::HandedOutCopies();
    const size_t objectsBefore = world.runtime().Objects().size();
    std::vector<double> frames;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        world.Step();
        const double seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        frames.push_back(seconds);
        state.SetIterationTime(seconds);
    }
    const double measured = static_cast<double>(frames.size()) * static_cast<double>(world.frameTime());
    state.counters["creations_per_s"] =
        measured > 0 ? static_cast<double>(Pool::CreatedCopies() - createdBefore) / measured : 0;
    state.counters["handouts_per_s"] =
        measured > 0 ? static_cast<double>(Pool::HandedOutCopies() - handedOutBefore) / measured : 0;
    state.counters["objects_before"] = static_cast<double>(objectsBefore);
    state.counters["objects_after"] = static_cast<double>(world.runtime().Objects().size());
    // The frame time of the first and the last third of the measurement: flat when nothing piles up.
    const size_t third = frames.size() / 3;
    state.counters["first_third_ms"] =
        Median(std::vector<double>(frames.begin(), frames.begin() + static_cast<long>(third))) * 1e3;
    state.counters["last_third_ms"] =
        Median(std::vector<double>(frames.end() - static_cast<long>(third), frames.end())) * 1e3;
    state.counters["enemies"] = enemies;
    world.runtime().DestroyAll();
    Pool::InitPool();
    content::NextArena() = content::ArenaOptions{};
    engine::AssetDatabase::Clear();
}
BENCHMARK(BM_ArenaPooledEffects)
    ->Args({100, 0})
    ->Args({100, 1})
    ->UseManualTime()
    ->Iterations(3600)
    ->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
