#include "game/weapons/HeadWepaonManager.h"

#include "engine/core/GameObject.h"
#include "game/weapons/HeadWeapon.h"
#include "game/weapons/PowerWeaponSupport.h"

void HeadWepaonManager::ActivateWeapon() {
    StartCoroutine(Activation());
}

engine::Routine HeadWepaonManager::Activation() {
    // The gun sits on the fighter: with the fighter gone there is nothing to show.
    HeadWeapon* gun = headWeapon.get();
    if (!gun || !LiveFighter()) co_return;
    gun->gameObject()->SetActive(true);
    gun->StartShooting();
    PowerWeaponTally::Count(PowerWeaponKind::HeadGun);
    co_await engine::WaitForSeconds(duration);
    if (HeadWeapon* still = headWeapon.get()) {
        still->StopShooting();
        still->gameObject()->SetActive(false);
    }
}
