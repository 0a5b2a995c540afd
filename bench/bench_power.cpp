// Frame cost of a floor with every power weapon out at once (blades, boxing gloves, rocket launcher,
// head gun and body gun) against a line of enemies, headless (physics, animation and every game
// component; no drawing). The same floor without the weapons is measured beside it.

#include "content/GameContent.h"
#include "content/fight/FightContent.h"
#include "content/power/PowerWeaponContent.h"
#include "content/scenes/ArenaScene.h"
#include "engine/core/AssetDatabase.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/testing/World.h"
#include "game/combat/SkillDataHolder.h"
#include "game/player/Player.h"
#include "game/player/PlayerProjectile.h"
#include "game/weapons/Blade.h"
#include "game/weapons/BladeManager.h"
#include "game/weapons/BodyWeapon.h"
#include "game/weapons/BoxGloves.h"
#include "game/weapons/BoxGlovesManager.h"
#include "game/weapons/HeadWepaonManager.h"
#include "game/weapons/RocketLauncherManager.h"
#include "game/weapons/RocketLauncherShooter.h"

#include "bench/BenchSupport.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

namespace {

// Every weapon out for as long as the measurement runs.
void StartEveryWeapon() {
    for (const char* skill : {"BladeSkillData", "GlovesSkillData", "RocketSkillData"})
        if (auto* data = engine::AssetDatabase::Find<SkillDataHolder>(skill)) {
            for (auto& pack : data->skillDataPacks)
                if (pack.referenceKey == "Duration") pack.Value = 1e6f;
            data->ValueChangedEvent.Raise();
        }
    if (auto* m = engine::FindObjectOfType<BladeManager>()) m->StartCoroutine(m->DoOneLoop());
    if (auto* m = engine::FindObjectOfType<BoxGlovesManager>()) m->StartCoroutine(m->DoOnOneLoop());
    if (auto* m = engine::FindObjectOfType<RocketLauncherManager>()) m->StartCoroutine(m->DoOneLoop());
    if (auto* m = engine::FindObjectOfType<HeadWepaonManager>()) {
        m->duration = 1e6f;
        m->ActivateWeapon();
    }
    if (auto* gun = engine::FindObjectOfType<BodyWeapon>()) gun->StartShooting();
}

void BM_PowerWeaponsFrame(benchmark::State& state) {
    const bool weapons = state.range(0) != 0;
    const int enemies = static_cast<int>(state.range(1));
    engine::testing::World world({.seed = 99});
    if (!bench::LoadGame(state)) return;
    // Nobody dies, so the whole line keeps walking, fighting and being hit while it is measured.
    content::ArenaOptions options;
    options.enemies = enemies;
    options.heavyEvery = 4;
    options.healthScale = 1e6f;
    options.damageScale = 0;
    options.report = [](const std::string&) {};
    if (!bench::LoadArena(world, options, state)) return;
    {
        engine::BuildScope scope;
        content::BuildPowerWeapons(Player::Instance());
    }
    world.Step();
    if (weapons) StartEveryWeapon();
    world.StepSeconds(3.0f); // the front of the line has reached the fighter and the rockets fly

    auto rocketsFired = [] {
        int n = 0;
        for (auto* launcher : engine::FindObjectsOfType<RocketLauncherShooter>())
            n += launcher->RocketsFired();
        return n;
    };
    const int firedBefore = rocketsFired();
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
    state.counters["weapons"] = weapons ? 1 : 0;
    // What was out while measuring: blades, gloves, launchers, bullets in flight; rockets fired meanwhile.
    state.counters["blades"] = static_cast<double>(engine::FindObjectsOfType<Blade>().size());
    state.counters["gloves"] = static_cast<double>(engine::FindObjectsOfType<BoxGloves>().size());
    state.counters["launchers"] =
        static_cast<double>(engine::FindObjectsOfType<RocketLauncherShooter>().size());
    state.counters["rockets_fired"] = rocketsFired() - firedBefore;
    state.counters["bullets"] = static_cast<double>(engine::FindObjectsOfType<PlayerProjectile>().size());
    state.counters["enemies"] = enemies;
    world.runtime().DestroyAll();
    content::NextArena() = content::ArenaOptions{};
    engine::AssetDatabase::Clear();
}
BENCHMARK(BM_PowerWeaponsFrame)
    ->Args({0, 30})
    ->Args({1, 30})
    ->UseManualTime()
    ->Iterations(600)
    ->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
