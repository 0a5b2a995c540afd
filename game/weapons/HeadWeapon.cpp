/*
 * Fires the head gun in a repeating coroutine. StartShooting and StopShooting control the loop,
 * and each LaunchProjectile asks the fighter's PlayerAttacker for a target, then either damages it
 * directly or sends a bullet carrying the same damage pack. The fighter is looked up lazily and
 * cached.
 */
#include "game/weapons/HeadWeapon.h"

#include "engine/core/GameObject.h"
#include "engine/core/Mathf.h"
#include "engine/render/ParticleSystem.h"
#include "game/combat/PlayerAttacker.h"
#include "game/player/Player.h"
#include "game/player/PlayerProjectile.h"
#include "game/weapons/PowerWeaponSupport.h"

using engine::Mathf;
using engine::Vector3;

namespace {
constexpr float kPointBlank = 1.5f;
} // namespace

void HeadWeapon::Start() {
    FindFighter();
}

void HeadWeapon::FindFighter() {
    // Called again before each shot, so a fighter that was not there at Start is still picked up
    // later.
    if (_player) return;
    if (Player* fighter = LiveFighter()) {
        _player = fighter;
        _playerAttacker = fighter->gameObject()->GetComponent<PlayerAttacker>();
    }
}

void HeadWeapon::StartShooting() {
    // Ends a loop that is already running; otherwise a second start would double the rate of fire.
    StopCoroutine(shooting_);
    shooting_ = StartCoroutine(Shooting());
}

void HeadWeapon::StopShooting() {
    StopCoroutine(shooting_);
}

engine::Routine HeadWeapon::Shooting() {
    LaunchProjectile();
    while (true) {
        co_await engine::WaitForSeconds(fireRate);
        LaunchProjectile();
    }
}

void HeadWeapon::LaunchProjectile() {
    FindFighter();
    // The gun sits on the fighter: nothing is fired once the fighter has died.
    Player* fighter = _player.get();
    if (!fighter || fighter->IsDead()) return;
    const DamagePack pack(damage, fighter);
    IDamageable* target = nullptr;
    // Without an attacker or a target in range, target stays null and the shot goes straight
    // ahead.
    if (PlayerAttacker* attacker = _playerAttacker.get()) attacker->HaveRangeRarget(target);
    if (auto* flash = muzzleFlash.get()) flash->Play();
    ++shots_;
    const Vector3 from = transform()->position();
    if (target && Mathf::Distance(from, target->Transform()->position()) <= kPointBlank) {
        target->TakeDamage(pack);
        if (auto* flash = muzzleFlash.get()) flash->Play();
        return;
    }
    Vector3 direction = transform()->forward();
    if (target) {
        const Vector3 aim = target->Transform()->position() + Vector3(0, 2, 0) - from;
        const float length = glm::length(aim);
        // Depth is dropped after normalising, so the bullet stays in the x-y plane and the
        // direction can be shorter than 1: aim (2,1,2) gives about (0.67,0.33,0).
        direction = length < 0.00001f ? Vector3(0) : Vector3(aim.x / length, aim.y / length, 0);
    }
    // By now the shot has been counted and the flash played, even if there is no bullet to fire.
    if (!projectilePrefab) return;
    engine::Transform* muzzle = shootPoint ? shootPoint.get() : transform();
    if (PlayerProjectile* bullet = PlayerProjectile::Fire(*projectilePrefab, muzzle->position(),
                                                          Mathf::LookRotation(direction, Vector3(0, 1, 0))))
        bullet->LoadDirection(direction, pack);
}
