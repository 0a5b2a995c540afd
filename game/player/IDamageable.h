#pragma once

#include "engine/core/Event.h"

#include <string>

namespace engine {
class GameObject;
class Transform;
} // namespace engine

class IDamageable;
struct DamagePack;

/// Listeners of a damageable's destruction: (the destroyed damageable, the one credited with the kill).
using DamageableDestroyCallbacks = engine::Event<IDamageable*, IDamageable*>;

/// Everything in a level that can be hit: the fighter and every enemy.
class IDamageable {
public:
    virtual ~IDamageable() = default;

    /// The damageable's transform; its world position is the damageable's position for every distance test.
    virtual engine::Transform* Transform() const = 0;
    /// The object that carries the damageable (tag tests, sibling components).
    virtual engine::GameObject* SceneObject() const = 0;
    /// The destroy event: listeners subscribe and unsubscribe through this list.
    virtual DamageableDestroyCallbacks& DamageableDestroyEvent() = 0;
    /// Replaces the destroy event's listener list.
    virtual void SetDamageableDestroyEvent(const DamageableDestroyCallbacks& callbacks) = 0;
    /// "Player" for the fighter, "Enemy" for enemies: the registry key.
    virtual std::string Type() const = 0;
    /// True once the damageable has been destroyed.
    virtual bool IsDead() const = 0;
    /// Sets the dead flag.
    virtual void SetIsDead(bool value) = 0;
    /// Delivers one hit.
    virtual void TakeDamage(const DamagePack& damagePack) = 0;
    /// Kills the damageable; `killer` is credited with the kill (may be null).
    virtual void DestroyDamageable(IDamageable* killer) = 0;
};
