#pragma once

#include "engine/core/Prefab.h"
#include "game/combat/PlayerRangedMove.h"

namespace engine {
class Animator;
}
class Grenade;
class PlayerStats;

/// The fighter's grenade move: holds the fighter facing the camera, plays the throw and lobs
/// grenadeCount grenades at points spaced throwDistance apart along the floor, centred on the fighter.
class GrenadeAttack : public PlayerRangedMove {
public:
    /// Source of each grenade's damage.
    PlayerStats* playerStats = nullptr;
    /// The grenade thrown.
    const engine::Prefab<Grenade>* grenade = nullptr;
    /// Grenades per throw.
    int grenadeCount = 3;
    /// Spacing of the landing points.
    float throwDistance = 2.5f;
    /// Seconds between grenades.
    float dropRate = 0.1f;

    /// Landing point i of n spaced s apart along x, centred on p.
    static engine::Vector3 GetSpawnPosition(engine::Vector3 p, int i, int n, float s);

    /// Takes the fighter's hub, movement and animator.
    void Start() override;
    engine::Routine AttackAsync() override;

private:
    engine::Ref<engine::Animator> _anim;
};
