// Frame costs of the engine core: timed sequences and per-frame updates.

#include "engine/core/Behaviour.h"
#include "engine/core/Runtime.h"
#include "engine/testing/World.h"

#include <benchmark/benchmark.h>

using namespace engine;

namespace {

class Waiter : public Behaviour {
public:
    static Routine Loop() {
        for (;;)
            co_await NextFrame();
    }
};

class Ticker : public Component {
public:
    int ticks = 0;
    void Update() override { ++ticks; }
};

// 10,000 live sequences, each waiting one frame: the cost of one frame.
void BM_TenThousandCoroutinesOneFrame(benchmark::State& state) {
    engine::testing::World world;
    auto* go = GameObject::Create("host");
    auto* host = go->AddComponent<Waiter>();
    for (int i = 0; i < 10000; ++i)
        host->StartCoroutine(Waiter::Loop());
    world.Step(2);
    for (auto _ : state)
        world.Step();
    state.SetItemsProcessed(state.iterations() * 10000);
}
BENCHMARK(BM_TenThousandCoroutinesOneFrame)->Unit(benchmark::kMicrosecond);

// One frame of Update over 10,000 components on 10,000 objects.
void BM_UpdateTenThousandComponents(benchmark::State& state) {
    engine::testing::World world;
    for (int i = 0; i < 10000; ++i)
        GameObject::Create("t")->AddComponent<Ticker>();
    world.Step(2);
    for (auto _ : state)
        world.Step();
    state.SetItemsProcessed(state.iterations() * 10000);
}
BENCHMARK(BM_UpdateTenThousandComponents)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
