#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Prefab.h"

class IDamageable;
class PlayerStats;
class Rocket;

/// The rocket launcher's trigger: after each pause it waits for the nearest enemy to come within
/// attackRange and fires a rocket at it.
class RocketLauncherShooter : public engine::Behaviour {
public:
    /// Source of the rockets' damage.
    PlayerStats* playerStats = nullptr;
    /// Pause after each rocket, seconds.
    float fireRate = 1.0f;
    /// Pause before looking for the next target, seconds.
    float lockDownDuration = 0.5f;
    /// A rocket is fired only at an enemy at most this far away.
    float attackRange = 5.0f;
    /// The rocket.
    const engine::Prefab<Rocket>* rocketPrefab = nullptr;

    /// The nearest enemy (null when there is none); true when it is within attackRange.
    bool HaveTarget(IDamageable*& selected) const;
    /// Rockets fired so far.
    int RocketsFired() const { return fired_; }

    void Start() override;

private:
    engine::Routine Firing();
    int fired_ = 0;
};
