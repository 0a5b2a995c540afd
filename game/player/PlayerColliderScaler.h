#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/core/Types.h"

namespace engine {
class BoxCollider;
}
class PlayerHandMovement;

/// Stretches the fighter's box collider backwards while it runs under hand steering and shrinks it
/// back when it stops, easing over 0.45 s from wherever the collider is.
class PlayerColliderScaler : public engine::Behaviour {
public:
    /// The steering whose touch changes start the stretch and the shrink.
    engine::Ref<PlayerHandMovement> playerHandMovement;
    /// The collider that stretches.
    engine::Ref<engine::BoxCollider> boxCollider;

    /// Seconds a stretch or shrink takes.
    static constexpr float kDuration = 0.45f;

    void Start() override;
    void OnDestroy() override;

private:
    void OnMoving(bool moving);
    engine::Routine Scale(engine::Vector3 size, engine::Vector3 center);
    engine::Coroutine _scaling;
    engine::Ref<PlayerHandMovement> _subscribed;
};
