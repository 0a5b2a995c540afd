// The menu scene: building it (the talent page makes its whole chain of entries on its first frame)
// and one frame of it at rest, headless.

#include "content/GameContent.h"
#include "content/fight/FightContent.h"
#include "engine/core/AssetDatabase.h"
#include "engine/core/Runtime.h"
#include "engine/testing/World.h"
#include "game/audio/AnalyticsSdk.h"
#include "game/meta/TalentTree.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

bool Boot(benchmark::State& state) {
    AnalyticsSdk::Install(nullptr);
    content::RegisterFightContent();
    if (const auto loaded = content::LoadGameData(); !loaded) {
        state.SkipWithError(loaded.error().c_str());
        return false;
    }
    content::RegisterScenes();
    return true;
}

void BM_BuildMenuScene(benchmark::State& state) {
    size_t entries = 0;
    for (auto _ : state) {
        state.PauseTiming();
        {
            engine::testing::World world({.seed = 1});
            if (!Boot(state)) return;
            state.ResumeTiming();
            world.LoadScene("MainMenu");
            world.Step(); // the first frame: every page builds its content
            state.PauseTiming();
            if (auto* tree = engine::FindObjectOfType<TalentTree>()) entries = tree->LoadedUpgrades().size();
            world.runtime().DestroyAll();
            engine::AssetDatabase::Clear();
        }
        state.ResumeTiming();
    }
    state.counters["entries"] = static_cast<double>(entries);
}
BENCHMARK(BM_BuildMenuScene)->Unit(benchmark::kMillisecond)->Iterations(20);

void BM_MenuFrame(benchmark::State& state) {
    engine::testing::World world({.seed = 1});
    if (!Boot(state)) return;
    world.LoadScene("MainMenu");
    world.Step(120); // past the pop-ins and the carousel's fade-in
    for (auto _ : state)
        world.Step();
    world.runtime().DestroyAll();
    engine::AssetDatabase::Clear();
}
BENCHMARK(BM_MenuFrame)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
