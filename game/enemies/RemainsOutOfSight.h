#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

#include <vector>

namespace engine {
class Rigidbody;
} // namespace engine

/// Takes remains out of the world early once they have fallen well below the bottom of the main
/// camera's view (flung out of the building, they drop past the floors below the fight). The camera
/// only ever climbs with the fighter, so nothing sees them again, and their bodies stop costing the
/// simulation for the rest of their life.
class RemainsOutOfSight : public engine::Behaviour {
public:
    /// How far below the view's bottom edge, in view heights, every body must be.
    static constexpr float kMargin = 0.15f;

    /// Watches `remains` (its own body and those of its children) from now on.
    static void Watch(engine::GameObject* remains);

    void Start() override;
    void Update() override;

private:
    std::vector<engine::Ref<engine::Rigidbody>> bodies_;
};
