// A whole level of the longest chapter, played headless by the automatic player as fast as the machine
// goes: how many times faster than real time the game simulates a level.

#include "content/GameContent.h"
#include "content/autoplay/AutoPlayer.h"
#include "content/fight/FightContent.h"
#include "engine/core/AssetDatabase.h"
#include "engine/core/Debug.h"
#include "engine/core/PlayerPrefs.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/testing/World.h"
#include "game/audio/AnalyticsSdk.h"
#include "game/level/ChapterData.h"
#include "game/meta/TalentTreeStats.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <string>

namespace {

/// The chapter with the most floors.
ChapterData* LongestChapter() {
    ChapterData* longest = nullptr;
    for (ChapterData* c : engine::AssetDatabase::FindAll<ChapterData>())
        if (!longest || c->floorCount > longest->floorCount) longest = c;
    return longest;
}

void BM_LongestChapterLevel(benchmark::State& state) {
    content::RegisterFightContent();
    double gameSeconds = 0, levelSeconds = 0;
    int floors = 0;
    bool allWon = true;
    for (auto _ : state) {
        state.PauseTiming();
        {
            engine::testing::World world({.seed = 7});
            AnalyticsSdk::Install(nullptr);
            if (const auto loaded = content::LoadGameData(); !loaded) {
                state.SkipWithError(loaded.error().c_str());
                return;
            }
            content::RegisterScenes();
            ChapterData* chapter = LongestChapter();
            floors = chapter->floorCount;
            // A well-trained fighter, so the level is played to its last floor.
            if (auto* talents = engine::AssetDatabase::Find<TalentTreeStats>("TalentTreeStats")) {
                talents->SetHealthLevel(80);
                talents->SetDamageLevel(4);
            }
            content::AutoPlayOptions options;
            options.chapter = chapter->chapterIndex;
            options.report = [](const std::string&) {};
            content::AutoPlayer* player = content::StartAutoPlayer(options);
            state.ResumeTiming();

            world.LoadScene("Loading");
            world.StepUntil([] { return engine::Application::quitRequested; }, 60 * 60 * 20);

            state.PauseTiming();
            gameSeconds += engine::Time::timeAsDouble();
            levelSeconds += player->result.levelSeconds;
            allWon = allWon && player->result.victory;
            world.runtime().DestroyAll();
        }
        engine::AssetDatabase::Clear();
        state.ResumeTiming();
    }
    const double runs = static_cast<double>(state.iterations());
    state.counters["floors"] = floors;
    state.counters["level_game_s"] = levelSeconds / runs;
    state.counters["run_game_s"] = gameSeconds / runs;
    // Game seconds simulated per wall-clock second (the whole run: menu, level, back to the menu).
    state.counters["x_realtime"] = benchmark::Counter(gameSeconds, benchmark::Counter::kIsRate);
    if (!allWon) state.SkipWithError("the fighter lost the level; the figure would not cover a whole level");
}
BENCHMARK(BM_LongestChapterLevel)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace

BENCHMARK_MAIN();
