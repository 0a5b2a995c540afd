// Cost of posing animated rigs for one frame.

#include "content/rigs/HumanoidRig.h"
#include "engine/animation/AnimationSystem.h"
#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/testing/World.h"

#include <benchmark/benchmark.h>

using namespace engine;

namespace {

// N enemy rigs, running, punching and reacting to hits: the animation step of one frame.
void BM_AnimateRigs(benchmark::State& state) {
    testing::World world;
    const int count = static_cast<int>(state.range(0));
    std::vector<Animator*> animators;
    {
        BuildScope scope;
        for (int i = 0; i < count; ++i) {
            auto* go = GameObject::Create("enemy");
            // Rows of 20 along x, with the integer division picking the row before the cast: rig
            // 45 stands at x = 5, z = 2.
            go->transform()->SetPosition({static_cast<float>(i % 20), 0, static_cast<float>(i / 20)});
            auto rig = content::BuildHumanoidRig(go->transform(), content::LightBrawlerLook());
            animators.push_back(content::AddEnemyAnimator(*go, rig));
        }
    }
    world.Step(2);
    for (size_t i = 0; i < animators.size(); ++i) {
        // The three conditions overlap, so the rigs are in mixed states: rig 1 gets none of them,
        // rig 15 punches and takes damage, rig 30 also runs.
        animators[i]->SetBool("Running", i % 2 == 0);
        if (i % 3 == 0) animators[i]->SetTrigger("Punch");
        if (i % 5 == 0) animators[i]->SetTrigger("TakeDamage");
    }
    AnimationSystem* system = AnimationSystem::Find(&world.runtime());
    long long frame = 0;
    for (auto _ : state) {
        // The counter is raised before the test, so the first new punches come on iteration 60,
        // not on the first; setting these triggers is part of the measured time.
        if (++frame % 60 == 0)
            for (size_t i = 0; i < animators.size(); i += 3)
                animators[i]->SetTrigger("Punch");
        // Called directly instead of stepping the world, which keeps the rest of a frame's work
        // out of the measurement.
        system->AfterUpdate();
    }
    // One item is one rig posed once, so 50 iterations with 1000 rigs count as 50000 and the rates
    // of both sizes compare directly.
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_AnimateRigs)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
