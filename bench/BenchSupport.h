#pragma once

// What the benchmarks share: loading the game's data and the practice arena into a headless world.

#include "content/GameContent.h"
#include "content/fight/FightContent.h"
#include "content/scenes/ArenaScene.h"
#include "engine/testing/World.h"

#include <benchmark/benchmark.h>

#include <string>

namespace bench {

/// Loads the game's data; false, with the benchmark skipped and the error shown, when it is broken.
inline bool LoadGame(benchmark::State& state) {
    content::RegisterFightContent();
    const auto loaded = content::LoadGameData();
    if (loaded) return true;
    state.SkipWithError(loaded.error().c_str());
    return false;
}

/// Loads the arena scene with these options; false, with the benchmark skipped, when it does not load.
inline bool LoadArena(engine::testing::World& world, const content::ArenaOptions& options,
                      benchmark::State& state) {
    content::NextArena() = options;
    content::RegisterArenaScene();
    if (world.LoadScene("Arena")) return true;
    state.SkipWithError("the arena did not load");
    return false;
}

} // namespace bench
