#pragma once

#include "engine/core/Component.h"
#include "game/weapons/NearestEnemyTracker.h"

/// The launcher's turning part: turns smoothly towards the nearest enemy, or to its rest facing (+x)
/// when there is none.
class RocketLauncherGraphics : public engine::Component {
public:
    /// How fast it turns (fraction per second).
    float turnSpeed = 8;

    /// The enemy faced, or null.
    IDamageable* CurrentTarget() const { return _currentTarget.Target(); }

    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    NearestEnemyTracker _currentTarget;
};
