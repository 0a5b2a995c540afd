/*
 * Fires shots on a timer while shooting is switched on. StartShooting runs the Shooting coroutine,
 * which calls LaunchProjectile at once and then after each wait of fireRate seconds. A shot either
 * damages a near target directly or sends out a PlayerProjectile with the same damage pack.
 */
#include "game/weapons/BodyWeapon.h"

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
// Greatest distance from the gun to the target, in world units, at which a shot hits without a
// bullet.
constexpr float kPointBlank = 1.5f;
} // namespace

void BodyWeapon::Start() {
    if (Player* fighter = LiveFighter())
        _playerAttacker = fighter->gameObject()->GetComponent<PlayerAttacker>();
}

void BodyWeapon::StartShooting() {
    // Without this, a second start while firing would leave two loops running and double the rate
    // of fire.
    StopCoroutine(shooting_);
    shooting_ = StartCoroutine(Shooting());
    if (shooting_) PowerWeaponTally::Count(PowerWeaponKind::BodyGun);
}

void BodyWeapon::StopShooting() {
    StopCoroutine(shooting_);
    shooting_ = engine::Coroutine();
}

engine::Routine BodyWeapon::Shooting() {
    LaunchProjectile();
    while (true) {
        co_await engine::WaitForSeconds(fireRate);
        LaunchProjectile();
    }
}

void BodyWeapon::LaunchProjectile() {
    Player* fighter = LiveFighter();
    if (!fighter) return;
    if (auto* flash = muzzleFlash.get()) flash->Play();
    ++shots_;
    const DamagePack pack(damage, fighter);
    engine::Transform* muzzle = shootPoint ? shootPoint.get() : transform();
    // Only the x part of the muzzle's facing is kept, so tilting the muzzle up or into the depth
    // doesn't steer the bullet off the x axis.
    const float x = muzzle->forward().x;
    IDamageable* target = nullptr;
    // The order of the tests matters: target is filled in by HaveRangeRarget and may be used only
    // after that has returned true.
    if (PlayerAttacker* attacker = _playerAttacker.get();
        attacker && attacker->HaveRangeRarget(target) &&
        Mathf::Distance(transform()->position(), target->Transform()->position()) <= kPointBlank) {
        target->TakeDamage(pack);
        if (auto* flash = muzzleFlash.get()) flash->Play();
        // Leaves before the bullet is made, so one shot can't hurt the target twice.
        return;
    }
    if (!projectilePrefab) return;
    const Vector3 direction(x, 0, 0);
    if (PlayerProjectile* bullet = PlayerProjectile::Fire(*projectilePrefab, muzzle->position(),
                                                          Mathf::LookRotation(direction, Vector3(0, 1, 0))))
        bullet->LoadDirection(direction, pack);
}
