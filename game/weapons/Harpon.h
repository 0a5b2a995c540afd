#pragma once

#include "engine/core/AnimationCurve.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Routine.h"
#include "game/player/IDamageable.h"

namespace engine {
class LineRenderer;
}

/// The fighter's harpoon: fires its hook at an enemy, holds the enemy where it is, and pulls it in to
/// about a unit from the harpoon. The hook (a child that sits at the harpoon's origin when idle)
/// comes back whenever the target dies.
class Harpon : public engine::Behaviour {
public:
    /// Seconds the hook flies to the enemy.
    float duration = 0.25f;
    /// The hook.
    engine::Ref<engine::Transform> harpon;
    /// Hook progress over normalised flight time.
    engine::AnimationCurve launchCurve = engine::AnimationCurve::Linear(0, 0, 1, 1);
    /// Seconds of the pull.
    float pullDuration = 0.4f;
    /// Pull progress over normalised pull time.
    engine::AnimationCurve pullCurve = engine::AnimationCurve::Linear(0, 0, 1, 1);

    /// Launches the hook at the target and pulls it in; ends when the pull is done.
    engine::Routine ShootHarpoon(IDamageable* damageable);

    void OnDestroy() override;

private:
    engine::Routine Launch(engine::Ref<IDamageable> target);
    engine::Routine Pull(engine::Ref<IDamageable> target);
    void OnDamageableDestroyed(IDamageable* damageable, IDamageable* killer);
    void ReturnHook();

    engine::Ref<IDamageable> subscribed_;
};

/// Draws the rope from the harpoon to its hook as an 11-point line that sags and swings.
class HarponRope : public engine::Behaviour {
public:
    /// The rope's fixed end.
    engine::Ref<engine::Transform> mainParent;
    /// The rope's moving end.
    engine::Ref<engine::Transform> harponHook;
    /// The line drawn.
    engine::Ref<engine::LineRenderer> lineRenderer;
    /// Speed of the swing, radians per second.
    float bounceSpeed = 6;
    /// Largest sag of the rope's middle.
    float bounceMaxDistance = 0.25f;

    void Start() override;
    void Update() override;

private:
    float _value = 0;
};
