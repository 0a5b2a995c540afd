#pragma once

#include "engine/core/Component.h"
#include "game/weapons/NearestEnemyTracker.h"

/// Turns the head gun smoothly towards the nearest enemy, or to its rest facing (+x) when there is
/// none. Keeps tracking whether the gun is shown or not.
class HeadWeaponRotation : public engine::Component {
public:
    /// How fast it turns (fraction per second).
    float turnSpeed = 10;
    /// The gun's model (not used by the turning).
    engine::Ref<engine::Transform> graphics;

    /// The enemy faced, or null.
    IDamageable* CurrentTarget() const { return _currentTarget.Target(); }

    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    NearestEnemyTracker _currentTarget;
};
