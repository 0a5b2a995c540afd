/*
 * Keeps one cached reference to the fighter and passes its hits and death on to listeners. Start
 * enters it in the damageable registry; on death it leaves the registry first, so destroy
 * listeners run after the removal.
 */
#include "game/player/Player.h"

#include "engine/core/Runtime.h"
#include "game/audio/SoundCue.h"
#include "game/player/DamageableManager.h"

namespace {
engine::Ref<Player>& Cached() {
    static engine::Ref<Player> cached;
    return cached;
}
} // namespace

Player* Player::Instance() {
    auto& cached = Cached();
    if (!cached) cached = engine::FindObjectOfType<Player>(true);
    return cached.get();
}

void Player::Start() {
    if (auto* manager = DamageableManager::Instance()) manager->AddDamageble(this);
}

void Player::TakeDamage(const DamagePack& damagePack) {
    if (!_isActive) return;
    SoundCues::Play(SoundCue::HitTaken);
    SoundCues::Vibrate(0.5f, 60);
    TakeDamageEvent.Raise(damagePack);
}

void Player::DestroyDamageable(IDamageable* killer) {
    // The fighter dies once: a second call (a late hit in the same frame) changes nothing.
    if (isDead_) return;
    if (auto* manager = DamageableManager::Instance()) manager->RemoveDamageble(this);
    damageableDestroyEvent_.Raise(this, killer);
    _isActive = false;
    isDead_ = true;
    engine::Destroy(gameObject());
}

void Player::OnDestroy() {
    // Only the cached fighter clears the cache, so another Player going away leaves the reference
    // intact.
    if (Cached().get() == this) Cached().Reset();
}
