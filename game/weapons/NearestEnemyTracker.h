#pragma once

#include "engine/core/Object.h"
#include "engine/core/Types.h"

class IDamageable;
namespace engine {
class Transform;
}

/// Keeps the enemy nearest to a turning part (head gun, rocket launcher): refreshed whenever an enemy
/// joins or leaves the registry and when the tracked enemy is destroyed. With no enemy registered the
/// current target is kept until it is destroyed.
class NearestEnemyTracker {
public:
    NearestEnemyTracker() = default;
    ~NearestEnemyTracker() { Stop(); }
    NearestEnemyTracker(const NearestEnemyTracker&) = delete;
    NearestEnemyTracker& operator=(const NearestEnemyTracker&) = delete;

    /// Starts listening to the registry and takes the nearest enemy to `owner`'s position.
    void Start(engine::Transform* owner);
    /// Stops listening to the registry and to the target.
    void Stop();
    /// Takes the nearest enemy now (kept when the registry has none).
    void Refresh();
    /// The enemy faced, or null.
    IDamageable* Target() const { return target_.get(); }

private:
    void OnRegistryChanged(IDamageable* changed);
    void OnTargetDestroyed(IDamageable* destroyed, IDamageable* killer);
    void SetTarget(IDamageable* target);

    engine::Ref<engine::Transform> owner_;
    engine::Ref<IDamageable> target_;
    bool listening_ = false;
};

/// The registered enemy nearest to `from` (the earlier-registered one on equal distances), or null.
IDamageable* NearestEnemy(engine::Vector3 from);

/// One turning step of a part towards `target` (or, without one, towards the rest rotation facing +x):
/// the normalised lerp from `current` by the fraction frame time × turnSpeed, clamped to 0..1.
engine::Quaternion TurnStep(engine::Quaternion current, engine::Vector3 from, const IDamageable* target,
                            float turnSpeed);
