/*
 * Turns touches on the punch volumes into hits on enemies. Start subscribes to the volumes and to
 * the damage source, then closes the window; after that, animation events open and close it by
 * switching the volumes' objects on and off. OnPunchTouch hits an enemy and notes it in
 * _damagedTargets, which DeactiveTrigger empties for the next punch.
 */
#include "game/weapons/BoxGloves.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "game/combat/SimpleTrigger.h"
#include "game/combat/SkillDataHolder.h"
#include "game/enemies/Enemy.h"
#include "game/enemies/EnemyMovement.h"
#include "game/player/Player.h"
#include "game/player/PlayerStats.h"
#include "game/weapons/PowerWeaponSupport.h"

void BoxGloves::Start() {
    if (skillDataHolder) skillDataHolder->ValueChangedEvent.Add(this, &BoxGloves::OnValueChanged);
    OnValueChanged();
    for (auto& trigger : triggers)
        if (auto* t = trigger.get()) t->EnterTriggerEvent.Add(this, &BoxGloves::OnPunchTouch);
    // Set even without a skillDataHolder, as it covers the volumes' subscriptions too; OnDestroy
    // has nothing to undo if Start never ran.
    subscribed_ = true;
    // The volumes stay off until the clip's first "ActiveTrigger" event.
    DeactiveTrigger();
}

void BoxGloves::OnDestroy() {
    if (!subscribed_) return;
    if (skillDataHolder) skillDataHolder->ValueChangedEvent.Remove(this, &BoxGloves::OnValueChanged);
    for (auto& trigger : triggers)
        if (auto* t = trigger.get()) t->EnterTriggerEvent.Remove(this, &BoxGloves::OnPunchTouch);
}

void BoxGloves::OnValueChanged() {
    _damage = playerStats ? playerStats->Damage() : 0.0f;
}

void BoxGloves::ActiveTrigger() {
    for (auto& trigger : triggers)
        if (auto* t = trigger.get()) t->gameObject()->SetActive(true);
}

void BoxGloves::DeactiveTrigger() {
    for (auto& trigger : triggers)
        if (auto* t = trigger.get()) t->gameObject()->SetActive(false);
    _damagedTargets.clear();
}

void BoxGloves::OnAnimationEvent(const engine::AnimationEvent& event) {
    if (event.functionName == "ActiveTrigger")
        ActiveTrigger();
    else if (event.functionName == "DeactiveTrigger")
        DeactiveTrigger();
}

void BoxGloves::OnPunchTouch(engine::Collider* other) {
    if (!other || other->gameObject()->tag != "Enemy") return;
    auto* enemy = dynamic_cast<Enemy*>(DamageableOf(other));
    if (!enemy || !enemy->IsAlive) return;
    // Both gloves, or several colliders of one enemy, can report the same enemy within a punch;
    // only the first touch counts.
    for (const auto& hit : _damagedTargets)
        if (hit.get() == enemy) return;
    // The knock-back comes first, while the enemy is known to be alive, because the damage may
    // kill it.
    if (auto* movement = enemy->gameObject()->GetComponent<EnemyMovement>()) movement->ApplyKnockBack(2);
    enemy->TakeDamage(DamagePack(_damage, LiveFighter()));
    _damagedTargets.emplace_back(enemy);
}
