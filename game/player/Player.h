#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "game/player/DamagePack.h"
#include "game/player/IDamageable.h"

namespace engine {
class ParticleSystem;
}

/// The player's fighter: its damageable and the hub through which the rest of the game reaches it.
class Player : public engine::Behaviour, public IDamageable {
public:
    /// The scene's fighter: the cached one while it lives, else the first found in the loaded scenes
    /// (inactive ones included); null when there is none (also after the fighter's death).
    static Player* Instance();

    /// Raised for each accepted hit; the fighter's health listens.
    engine::Event<const DamagePack&> TakeDamageEvent;
    /// Attachment point on the body for the boxing gloves.
    engine::Ref<engine::Transform> playerPelvis;
    /// Attachment point on the body for the shotgun.
    engine::Ref<engine::Transform> playerHip;
    /// The hand gun, shown only while the gun move plays.
    engine::Ref<engine::GameObject> gun;
    /// Muzzle flash of the hand gun.
    engine::Ref<engine::ParticleSystem> nuzzleFlash;

    /// Whether hits are accepted.
    bool IsActiveFighter() const { return _isActive; }

    engine::Transform* Transform() const override { return transform(); }
    engine::GameObject* SceneObject() const override { return gameObject(); }
    DamageableDestroyCallbacks& DamageableDestroyEvent() override { return damageableDestroyEvent_; }
    void SetDamageableDestroyEvent(const DamageableDestroyCallbacks& callbacks) override {
        damageableDestroyEvent_ = callbacks;
    }
    std::string Type() const override { return "Player"; }
    bool IsDead() const override { return isDead_; }
    void SetIsDead(bool value) override { isDead_ = value; }
    /// Raises TakeDamageEvent with the pack while the fighter is active; otherwise drops the hit.
    void TakeDamage(const DamagePack& damagePack) override;
    /// Leaves the registry, raises the destroy event, goes inactive and dead, and removes the fighter.
    void DestroyDamageable(IDamageable* killer) override;

    void Start() override;
    void OnDestroy() override;

private:
    DamageableDestroyCallbacks damageableDestroyEvent_;
    bool _isActive = true;
    bool isDead_ = false;
};
