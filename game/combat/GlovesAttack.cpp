/*
 * Spawns gloves at the fighter and keeps a reference to them, so that the despawn call can work
 * from that list.
 */
#include "game/combat/GlovesAttack.h"

#include "engine/core/GameObject.h"
#include "game/player/Player.h"
#include "game/weapons/BoxGloves.h"

void GlovesAttack::SpawnGloves() {
    Player* fighter = LiveFighter();
    if (!boxGlovesPrefab || !fighter) return;
    if (BoxGloves* gloves = engine::Instantiate(*boxGlovesPrefab, fighter->transform()->position(),
                                                engine::Quaternion(1, 0, 0, 0)))
        _boxGlovesPrefab.emplace_back(gloves);
}

void GlovesAttack::DespwanGloves() {
    DespawnAll(_boxGlovesPrefab);
}

int GlovesAttack::SpawnWeapons() {
    // The growth of the list reports what was really created: 1, or 0 without a prefab or live
    // fighter.
    const size_t before = _boxGlovesPrefab.size();
    SpawnGloves();
    return static_cast<int>(_boxGlovesPrefab.size() - before);
}
