#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Types.h"
#include "game/player/IDamageable.h"

class Enemy;

/// What the enemy's death effects share: they listen to the hub's destroy event from their first
/// frame, react to the first death only, and push bodies away from the killer.
class DeathEffect : public engine::Behaviour {
public:
    /// The hub.
    engine::Ref<Enemy> enemy;

    /// The unit vector from the killer's position to `from`; zero without a killer or when they are
    /// closer than 0.00001.
    static engine::Vector3 AwayFromKiller(const engine::Transform* killer, engine::Vector3 from);

    void Start() override;
    void OnDestroy() override;

protected:
    /// The effect itself, run once at the enemy's death.
    virtual void OnEnemyDeath(IDamageable* killer) = 0;
    /// Stops listening to the hub.
    void Unsubscribe();

private:
    void OnDeath(IDamageable* damageable, IDamageable* killer);
    engine::Ref<Enemy> subscribed_;
};
