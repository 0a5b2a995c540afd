#pragma once

#include "engine/core/Object.h"
#include "engine/core/Runtime.h"

#include <vector>

namespace engine {
class Rigidbody;
} // namespace engine

/// Takes remains out of the world early once they have fallen well below the bottom of the main
/// camera's view (flung out of the building, they drop past the floors below the fight). The camera
/// only ever climbs with the fighter, so nothing sees them again, and their bodies stop costing the
/// simulation for the rest of their life. A frame-hooked part of the runtime rather than a
/// component, so that watching remains makes no object of its own.
class RemainsOutOfSight final : public engine::System {
public:
    /// How far below the view's bottom edge, in view heights, every body must be.
    static constexpr float kMargin = 0.15f;

    /// Watches `remains` (its own body and those of its children) from now on.
    static void Watch(engine::GameObject* remains);
    /// Number of remains watched.
    int watchedCount() const { return static_cast<int>(watched_.size()); }

    /// Destroys the watched remains that are out of sight (after Update, before LateUpdate).
    void AfterUpdate() override;

private:
    struct Watched {
        engine::Ref<engine::GameObject> remains;
        std::vector<engine::Ref<engine::Rigidbody>> bodies;
    };
    std::vector<Watched> watched_;
};
