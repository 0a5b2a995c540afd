// Cost of one physics step: falling bodies piling on a floor among trigger volumes.

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/testing/World.h"

#include <benchmark/benchmark.h>

using namespace engine;

namespace {

class TriggerCounter : public Component {
public:
    int enters = 0;
    void OnTriggerEnter(Collider&) override { ++enters; }
};

// 200 dynamic boxes over a floor, 50 trigger volumes among them: one fixed step.
void BM_PhysicsStep200Bodies50Triggers(benchmark::State& state) {
    testing::World world;
    {
        BuildScope scope;
        auto* floor = GameObject::Create("floor");
        // Centred half a unit below zero, the one-unit-thick floor has its top face at y = 0.
        floor->AddComponent<BoxCollider>()->size = Vector3(200, 1, 20);
        floor->transform()->SetPosition({0, -0.5f, 0});
        for (int i = 0; i < 200; ++i) {
            auto* go = GameObject::Create("body");
            // Fifty columns in four layers, with gaps between the unit boxes so none start
            // overlapping: i = 137 gives x = 18.5, y = 3.4, z = 1.
            go->transform()->SetPosition({static_cast<float>(i % 50) * 1.5f - 37.0f,
                                          1.0f + static_cast<float>(i / 50) * 1.2f,
                                          static_cast<float>(i % 3) - 1.0f});
            go->AddComponent<BoxCollider>()->size = Vector3(1, 1, 1);
            go->AddComponent<Rigidbody>();
        }
        for (int i = 0; i < 50; ++i) {
            auto* go = GameObject::Create("trigger");
            // Each volume shares a column's x and spans y 0 to 3, so the lower three layers start
            // overlapping it and the top one, from y = 4.1, has to fall in.
            go->transform()->SetPosition({static_cast<float>(i) * 1.5f - 37.0f, 1.5f, 0});
            auto* c = go->AddComponent<BoxCollider>();
            c->size = Vector3(1.2f, 3, 3);
            c->isTrigger = true;
            go->AddComponent<TriggerCounter>();
        }
    }
    world.Step(2);
    PhysicsWorld* physics = PhysicsWorld::Current();
    // Stepping physics directly leaves the rest of the frame untimed. The pile carries over
    // between iterations, 50 of them making one simulated second, so the average depends on how
    // many run.
    for (auto _ : state)
        physics->PhysicsStep(0.02f);
}
BENCHMARK(BM_PhysicsStep200Bodies50Triggers)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
