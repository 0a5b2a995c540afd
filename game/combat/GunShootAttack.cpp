/*
 * Steps the fighter through draw, shooting and disarm in AttackAsync, while the shots themselves
 * come from LaunchProjectile, called through animEvent. Start links the two by registering that
 * hook with the fighter's dispatcher. The routine therefore sets the pace but deals no damage
 * itself.
 */
#include "game/combat/GunShootAttack.h"

#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Mathf.h"
#include "engine/render/ParticleSystem.h"
#include "game/audio/SoundCue.h"
#include "game/combat/AAnimationEventTrigger.h"
#include "game/combat/PlayerAttacker.h"
#include "game/player/Player.h"
#include "game/player/PlayerProjectile.h"

using engine::Vector3;

namespace {
constexpr float kStep = 0.25f;
}

GunShootAttack::GunShootAttack() {
    // The hook is shared with the dispatcher, so the callback holds a Ref and does nothing once
    // the move is gone.
    animEvent->events.Add([self = engine::Ref<GunShootAttack>(this)] {
        if (GunShootAttack* move = self.get()) move->LaunchProjectile();
    });
}

void GunShootAttack::Start() {
    PlayerRangedMove::Start();
    Player* hub = _player.get();
    if (!hub) return;
    if (auto* dispatcher = hub->gameObject()->GetComponent<AAnimationEventTrigger>())
        dispatcher->AddEvent(animEvent);
    _anim = hub->gameObject()->GetComponent<engine::Animator>();
    _playerGun = hub->gun.get();
    _nuzzleFlash = hub->nuzzleFlash.get();
    if (engine::GameObject* gun = _playerGun.get()) gun->SetActive(false);
}

void GunShootAttack::SetTrigger(const char* name) {
    if (engine::Animator* anim = _anim.get()) anim->SetTrigger(name);
}

engine::Routine GunShootAttack::AttackAsync() {
    engine::Ref<IDamageable> target;
    co_await WaitForRangeTarget(&target);
    Hold();
    if (engine::GameObject* gun = _playerGun.get()) gun->SetActive(true);
    FaceTowards(target.get());
    // One step for the draw, one per shot and one for the disarm: 3 * 0.25 + 0.5 = 1.25 s.
    AttackActivatedEvent.Raise(projectileCount * kStep + 0.5f);
    SetTrigger("Draw");
    co_await engine::WaitForSeconds(kStep);
    // The count is a float, so a fraction adds a shot: 2.5 fires three triggers.
    for (int i = 0; static_cast<float>(i) < projectileCount; ++i) {
        SetTrigger("Shooting");
        co_await engine::WaitForSeconds(kStep);
    }
    SetTrigger("Disarm");
    co_await engine::WaitForSeconds(kStep);
    FaceCamera();
    Release();
    if (engine::GameObject* gun = _playerGun.get()) gun->SetActive(false);
}

void GunShootAttack::LaunchProjectile() {
    SoundCues::Play(SoundCue::Gunshot);
    const DamagePack pack(kShotDamage, _player.get());
    IDamageable* target = nullptr;
    if (AttackManager && AttackManager->HaveRangeRarget(target)) {
        const Vector3 at = target->Transform()->position();
        // Stored before the distance check, so a point-blank hit updates the aim too. With no
        // target in range the previous aim stays and steers the bullet.
        _lastDirection = DirectionTo(at);
        if (engine::Mathf::Distance(transform()->position(), at) <= kPointBlank) {
            target->TakeDamage(pack);
            if (engine::ParticleSystem* flash = _nuzzleFlash.get()) flash->Play();
            return;
        }
    }
    if (!projectilePrefab) return;
    engine::GameObject* gun = _playerGun.get();
    // Without a gun object the bullet starts at the move's own position.
    const Vector3 muzzle = gun ? gun->transform()->position() : transform()->position();
    PlayerProjectile* bullet =
        PlayerProjectile::Fire(*projectilePrefab, muzzle, engine::Quaternion(1, 0, 0, 0));
    if (engine::ParticleSystem* flash = _nuzzleFlash.get()) flash->Play();
    if (bullet) bullet->LoadDirection(_lastDirection, pack);
}
