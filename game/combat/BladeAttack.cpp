/*
 * Supplies the blade steps of a timed skill; spawning and despawning share the _loadedBlades list.
 */
#include "game/combat/BladeAttack.h"

#include "engine/core/GameObject.h"
#include "game/weapons/Blade.h"
#include "game/weapons/BladeManager.h"

void BladeAttack::SpawnBlade() {
    if (!blade || !LiveFighter()) return;
    SpawnBladeAt(*blade, bladeOffsets, transform()->position(), _loadedBlades);
}

void BladeAttack::DespawnBlades() {
    DespawnAll(_loadedBlades);
}

// Reports how much the list grew, which is 0 without a blade template or a live fighter.
int BladeAttack::SpawnWeapons() {
    const size_t before = _loadedBlades.size();
    SpawnBlade();
    SpawnBlade();
    return static_cast<int>(_loadedBlades.size() - before);
}
