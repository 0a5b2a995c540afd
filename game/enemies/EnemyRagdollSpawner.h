#pragma once

#include "engine/core/Routine.h"
#include "engine/core/Types.h"
#include "game/enemies/DeathEffect.h"

#include <functional>
#include <vector>

namespace engine {
class GameObject;
class Rigidbody;
} // namespace engine

/// Replaces the enemy at its death by a separate ragdoll (an inactive child until then), flung away
/// from the killer: a projectile hit high on the body throws it by the first body, any other death by
/// the last four (the legs). A template may instead give a builder that makes the ragdoll at death,
/// so a living enemy carries none.
class EnemyRagdollSpawner : public DeathEffect {
public:
    /// Seconds the ragdoll stays in the world.
    static constexpr float kRemainsLife = 5.0f;
    /// A projectile hit at this height or higher is a high hit.
    static constexpr float kHighHit = 1.25f;

    /// The ragdoll: a child of the enemy, inactive until death.
    engine::Ref<engine::GameObject> enemyRangdoll;
    /// The ragdoll's bodies (at least four): the first takes a high hit, the last four a low one.
    std::vector<engine::Ref<engine::Rigidbody>> bodys;
    /// The living body the ragdoll replaces (optional): the ragdoll takes its pose, and it is hidden.
    engine::Ref<engine::Transform> poseSource;
    /// Makes the ragdoll (an inactive child) and its body list at death when none is set (optional).
    std::function<void(EnemyRagdollSpawner&)> ragdollBuilder;

    /// Where the last projectile struck (zero until one did).
    engine::Vector3 LastHitPoint() const { return _lastHitPoint; }

    void Start() override;
    void OnDestroy() override;

protected:
    void OnEnemyDeath(IDamageable* killer) override;

private:
    void OnLastHit(engine::Vector3 point) { _lastHitPoint = point; }
    engine::Routine Launch(engine::Ref<engine::Transform> killer);

    engine::Vector3 _lastHitPoint{0, 0, 0};
    engine::Ref<Enemy> hitSource_;
};
