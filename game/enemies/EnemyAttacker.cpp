/*
 * Runs the punch cycle as a coroutine and lands the damage separately, when the animation event
 * arrives. Start takes the damage and the target at once if they are available and otherwise waits
 * for the hub's load event and the registry's add event. The loop starts only after a player entry
 * has been found, and it ends when the target is gone.
 */
#include "game/enemies/EnemyAttacker.h"

#include "engine/animation/Animator.h"
#include "engine/core/Mathf.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "game/enemies/Enemy.h"
#include "game/player/DamagePack.h"
#include "game/player/DamageableManager.h"

using engine::Mathf;

namespace {
constexpr float kPunchHold = 0.4f;
constexpr float kLayerBlendTime = 0.15f;
constexpr int kAttackLayer = 1;
} // namespace

void EnemyAttacker::Start() {
    if (Enemy* hub = enemy.get()) {
        // Data loaded before this Start has already raised its event, so the flag is checked
        // first; waiting alone would leave the damage at 0.
        if (hub->IsLoaded) {
            _damage = hub->BaseDamage;
        } else {
            hub->LoadEnemyDataEvent.Add(this, &EnemyAttacker::OnLoadEnemyData);
            waitingForData_ = true;
        }
    }
    auto* registry = DamageableManager::Instance();
    if (!registry) return;
    const DamageableList* players = nullptr;
    if (registry->HaveDamageable("Player", players)) {
        for (const auto& p : *players)
            if (p) {
                _target = p.get();
                break;
            }
        StartCoroutine(AttackLoop());
    } else {
        registry->AddDamageableEvent.Add(this, &EnemyAttacker::OnDamageableAdded);
        waitingRegistry_ = registry;
    }
}

void EnemyAttacker::OnDestroy() {
    if (auto* registry = waitingRegistry_.get())
        registry->AddDamageableEvent.Remove(this, &EnemyAttacker::OnDamageableAdded);
    if (waitingForData_ && enemy) enemy->LoadEnemyDataEvent.Remove(this, &EnemyAttacker::OnLoadEnemyData);
}

void EnemyAttacker::OnLoadEnemyData() {
    if (!enemy) return;
    enemy->LoadEnemyDataEvent.Remove(this, &EnemyAttacker::OnLoadEnemyData);
    waitingForData_ = false;
    _damage = enemy->BaseDamage;
}

void EnemyAttacker::OnDamageableAdded(IDamageable* damageable) {
    if (!damageable || damageable->Type() != "Player") return;
    _target = damageable;
    if (auto* registry = waitingRegistry_.get())
        registry->AddDamageableEvent.Remove(this, &EnemyAttacker::OnDamageableAdded);
    // Clearing the reference marks the wait as over, so OnDestroy does not remove the listener a
    // second time.
    waitingRegistry_.Reset();
    StartCoroutine(AttackLoop());
}

// With the default values one cycle takes about 0.25 + 0.15 + 0.4 + 0.15 + 3 = 3.95 seconds, plus
// frame rounding. The distance is measured before the wind-up, and a punch once begun plays
// through.
engine::Routine EnemyAttacker::AttackLoop() {
    for (;;) {
        IDamageable* target = _target.get();
        if (!target) co_return; // the fighter is gone: nothing left to punch
        const float distance = Mathf::Distance(transform()->position(), target->Transform()->position());
        if (distance <= attackRange) {
            co_await engine::WaitForSeconds(waitBeforeAttack);
            co_await Punch();
            co_await engine::WaitForSeconds(attackRate);
        }
        // Yields each pass; without it the loop would spin forever inside one frame while the
        // fighter is out of reach.
        co_await engine::WaitForEndOfFrame();
    }
}

engine::Routine EnemyAttacker::Punch() {
    co_await LayerWightChanger(kAttackLayer, 1);
    if (anim) anim->SetTrigger("Punch");
    co_await engine::WaitForSeconds(kPunchHold);
    co_await LayerWightChanger(kAttackLayer, 0);
}

engine::Routine EnemyAttacker::LayerWightChanger(int targetLayer, float targetValue) {
    if (!anim) co_return;
    const float start = anim->GetLayerWeight(targetLayer);
    float timer = 0;
    while (timer < kLayerBlendTime) {
        // The clamp makes the last step land exactly on the target: 0.14 + 0.02 is cut to 0.15, so
        // f is 1. Halfway, at 0.075, a blend from 0 to 1 gives weight 0.5.
        timer = Mathf::Clamp(timer + engine::Time::deltaTime(), 0.0f, kLayerBlendTime);
        const float f = Mathf::Clamp01(timer / kLayerBlendTime);
        // Checked again on each step because the animator can disappear while the coroutine is
        // suspended.
        if (anim) anim->SetLayerWeight(targetLayer, start + f * (targetValue - start));
        co_await engine::WaitForEndOfFrame();
    }
}

void EnemyAttacker::DealDamage() {
    if (IDamageable* target = _target.get()) target->TakeDamage(DamagePack(_damage, enemy.get()));
}

void EnemyAttacker::OnAnimationEvent(const engine::AnimationEvent& event) {
    if (event.functionName == "DealDamage") DealDamage();
}
