/*
 * Runs an enemy's shooting turn. AttackAsync waits for a target, stops the enemy and sets the
 * Shoot trigger once per shot, while the shots themselves come from the clip's event through
 * animEvent to ShootProjectile. Both share _shootDirection: the turn sets a first aim and each
 * shot refines it while a target is in range.
 */
#include "game/combat/EShootingAttack.h"

#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Mathf.h"
#include "engine/render/ParticleSystem.h"
#include "game/audio/SoundCue.h"
#include "game/combat/AAnimationEventTrigger.h"
#include "game/combat/PlayerAttacker.h"
#include "game/enemies/Enemy.h"
#include "game/enemies/EnemyMovement.h"
#include "game/player/PlayerAutoMovement.h"
#include "game/player/PlayerProjectile.h"

using engine::Vector3;

namespace {
constexpr float kStep = 0.25f;
constexpr float kRecover = 0.5f;
constexpr float kCloseKnockBack = 1.0f;
} // namespace

EShootingAttack::EShootingAttack() {
    // A Ref is captured instead of a bare pointer, since the dispatcher can hold the shared record
    // after the move is gone.
    animEvent->events.Add([self = engine::Ref<EShootingAttack>(this)] {
        if (EShootingAttack* move = self.get()) move->ShootProjectile();
    });
}

void EShootingAttack::LoadAttackManager(PlayerAttacker* playerAttacker) {
    AttackManager = playerAttacker;
    if (!playerAttacker) return;
    engine::GameObject* owner = playerAttacker->gameObject();
    if (auto* dispatcher = owner->GetComponent<AAnimationEventTrigger>()) dispatcher->AddEvent(animEvent);
    _enemyMovement = owner->GetComponent<EnemyMovement>();
    _anim = owner->GetComponent<engine::Animator>();
    _enemy = owner->GetComponent<Enemy>();
}

Vector3 EShootingAttack::DirectionTo(Vector3 point) const {
    const Vector3 d = point - transform()->position();
    const float length = glm::length(d);
    // A point practically on top of the move gives a zero vector instead of a division by almost
    // zero.
    return length < 0.00001f ? Vector3(0) : d / length;
}

engine::Routine EShootingAttack::AttackAsync() {
    IDamageable* found = nullptr;
    co_await engine::WaitUntil([this, &found] {
        // Cleared on each poll so that no target from an earlier check is carried over.
        found = nullptr;
        return AttackManager && AttackManager->HaveRangeRarget(found);
    });
    // This aim serves a shot whose target has left the range by the time the clip event arrives.
    if (found && found->Transform()) _shootDirection = DirectionTo(found->Transform()->position());
    // Paired with the release at the end of the sequence; the enemy stands still in between.
    if (EnemyMovement* m = _enemyMovement.get()) m->ForceStop(true);
    // With the default two shots the turn lasts 2 x 0.25 + 0.5 = 1 s once a target is found.
    for (int i = 0; i < projectileCount; ++i) {
        if (engine::Animator* anim = _anim.get()) anim->SetTrigger("Shoot");
        co_await engine::WaitForSeconds(kStep);
    }
    co_await engine::WaitForSeconds(kRecover);
    if (engine::Animator* anim = _anim.get()) anim->SetTrigger("StopShooting");
    if (EnemyMovement* m = _enemyMovement.get()) m->ForceStop(false);
}

void EShootingAttack::ShootProjectile() {
    SoundCues::Play(SoundCue::Gunshot);
    const DamagePack pack(kShotDamage, _enemy.get());
    IDamageable* target = nullptr;
    if (AttackManager && AttackManager->HaveRangeRarget(target)) {
        const Vector3 at = target->Transform()->position();
        _shootDirection = DirectionTo(at);
        // Measured from the move's own position, not attackPoint, and inclusive: exactly 1.5 still
        // hits directly.
        if (engine::Mathf::Distance(transform()->position(), at) <= kPointBlank) {
            engine::GameObject* go = target->SceneObject();
            // Only an object tagged Player with a PlayerAutoMovement is pushed; the damage below
            // applies to whatever target was found.
            if (go && go->tag == "Player") {
                if (auto* movement = go->GetComponent<PlayerAutoMovement>())
                    movement->ApplyKnockBack(_shootDirection, kCloseKnockBack);
            }
            target->TakeDamage(pack);
            if (engine::ParticleSystem* flash = nuzzleFlash.get()) flash->Play();
            return;
        }
    }
    // Reached for a distant target and also for none, in which case the bullet flies along the
    // last aim.
    if (!projectilePrefab) return;
    engine::Transform* from = attackPoint.get();
    const Vector3 start = from ? from->position() : transform()->position();
    PlayerProjectile* bullet =
        PlayerProjectile::Fire(*projectilePrefab, start, engine::Quaternion(1, 0, 0, 0));
    if (engine::ParticleSystem* flash = nuzzleFlash.get()) flash->Play();
    if (bullet) bullet->LoadDirection(_shootDirection, pack);
}
