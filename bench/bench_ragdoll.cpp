// Cost of one physics step while a floor of enemies falls as ragdolls: 30 light brawlers of the game's
// own template (11 jointed bone bodies each) are killed at once in the practice arena and their
// bodies fly, tumble and land while the steps are measured.

#include "content/GameContent.h"
#include "content/fight/FightContent.h"
#include "content/scenes/ArenaScene.h"
#include "engine/core/AssetDatabase.h"
#include "engine/core/Runtime.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/testing/World.h"
#include "game/combat/ArenaReferee.h"
#include "game/enemies/Enemy.h"
#include "game/player/Player.h"

#include "bench/BenchSupport.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

namespace {

void BM_RagdollFloorStep(benchmark::State& state) {
    const int enemies = static_cast<int>(state.range(0));
    std::vector<double> steps;
    int joints = 0;
    for (auto _ : state) {
        state.PauseTiming();
        engine::testing::World world({.seed = 5});
        if (!bench::LoadGame(state)) return;
        content::ArenaOptions options;
        options.enemies = enemies;
        options.report = [](const std::string&) {};
        if (!bench::LoadArena(world, options, state)) return;
        world.Step(2);
        auto* referee = engine::FindObjectOfType<ArenaReferee>();
        for (const auto& enemy : referee->enemies)
            if (enemy) enemy->DestroyDamageable(referee->fighter.get());
        world.Step(2); // the bodies go limp and are flung
        engine::PhysicsWorld* physics = engine::PhysicsWorld::Current();
        joints = physics->activeJointCount();
        state.ResumeTiming();
        // Two seconds of fixed steps: the flight, the landing and the settling.
        for (int i = 0; i < 100; ++i) {
            const auto start = std::chrono::steady_clock::now();
            physics->PhysicsStep(0.02f);
            steps.push_back(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        }
        state.PauseTiming();
        world.runtime().DestroyAll();
        content::NextArena() = content::ArenaOptions{};
        engine::AssetDatabase::Clear();
        state.ResumeTiming();
    }
    std::sort(steps.begin(), steps.end());
    if (!steps.empty()) {
        state.counters["median_step_ms"] = steps[steps.size() / 2] * 1e3;
        state.counters["p95_step_ms"] = steps[std::min(steps.size() - 1, steps.size() * 95 / 100)] * 1e3;
        state.counters["max_step_ms"] = steps.back() * 1e3;
    }
    state.counters["joints"] = joints;
}
BENCHMARK(BM_RagdollFloorStep)->Arg(30)->Iterations(5)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
