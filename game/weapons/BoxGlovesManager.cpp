/*
 * Creates a pair of gloves at the fighter for each use and keeps it in _boxGlovesPrefab until
 * DespawnAll is given that list.
 */
#include "game/weapons/BoxGlovesManager.h"

#include "game/player/Player.h"
#include "game/weapons/BladeManager.h"
#include "game/weapons/BoxGloves.h"

void BoxGlovesManager::SpawnGloves() {
    Player* fighter = LiveFighter();
    if (!boxGlovesPrefab || !fighter) return;
    if (BoxGloves* gloves = engine::Instantiate(*boxGlovesPrefab, fighter->transform()->position(),
                                                engine::Quaternion(1, 0, 0, 0)))
        _boxGlovesPrefab.emplace_back(gloves);
}

void BoxGlovesManager::DespawnRocketLauncher() {
    DespawnAll(_boxGlovesPrefab);
}

int BoxGlovesManager::SpawnWeapons() {
    // Comparing sizes reports 1 for a pair made and 0 when the prefab or the live fighter is
    // absent.
    const size_t before = _boxGlovesPrefab.size();
    SpawnGloves();
    return static_cast<int>(_boxGlovesPrefab.size() - before);
}
