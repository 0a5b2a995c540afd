#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Layers.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/testing/World.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace physics_test {

/// Records every trigger call it receives as "<receiver>+<other>" (enter) or "<receiver>-<other>" (exit).
class TriggerRecorder : public engine::Component {
public:
    std::vector<std::string>* log = nullptr;
    std::vector<engine::Runtime::Phase>* phases = nullptr;
    void OnTriggerEnter(engine::Collider& other) override { Record('+', other); }
    void OnTriggerExit(engine::Collider& other) override { Record('-', other); }

private:
    void Record(char kind, engine::Collider& other) {
        if (log) log->push_back(name() + kind + other.name());
        if (phases) phases->push_back(engine::Runtime::Current()->phase());
    }
};

/// A headless world with exactly one physics step per frame; physics settings are restored afterwards.
struct PhysicsFixture : ::testing::Test {
    engine::testing::World world{{.frameTime = 0.02f}};
    std::vector<std::string> log;

    void TearDown() override {
        engine::Physics::ResetSettings();
        engine::LayerMask::ResetLayerNames();
    }

    /// An object with a box collider at a world position.
    engine::GameObject* Box(const std::string& name, const engine::Vector3& position,
                            const engine::Vector3& size = engine::Vector3(1), bool trigger = false) {
        auto* go = world.Create(name);
        go->transform()->SetPosition(position);
        auto* box = go->AddComponent<engine::BoxCollider>();
        box->size = size;
        box->isTrigger = trigger;
        return go;
    }
    /// Adds a recorder writing to this fixture's log.
    TriggerRecorder* Record(engine::GameObject* go) {
        auto* r = go->AddComponent<TriggerRecorder>();
        r->log = &log;
        return r;
    }
    /// The log so far, then clears it.
    std::vector<std::string> Take() {
        auto out = log;
        log.clear();
        return out;
    }
};

} // namespace physics_test
