/*
 * Creates blades at the fighter's position and keeps them in _loadedBlades, whose size also picks
 * the follow offset of the next one. SpawnWeapons adds up to two blades per use, and DespawnBlades
 * hands the whole list to DespawnAll.
 */
#include "game/weapons/BladeManager.h"

#include "engine/core/GameObject.h"

#include "game/player/Player.h"
#include "game/weapons/Blade.h"
#include "game/weapons/BladeMovements.h"
#include <algorithm>

Blade* SpawnBladeAt(const engine::Prefab<Blade>& blade, const std::vector<engine::Vector3>& offsets,
                    engine::Vector3 at, std::vector<engine::Ref<Blade>>& loaded) {
    engine::Vector3 offset(0, 0, 0);
    // Read before the new blade is appended: with two offsets, the first blade gets index 0, the
    // second 1 and a third 1 again. An empty list leaves the offset at zero.
    if (!offsets.empty()) offset = offsets[std::min(loaded.size(), offsets.size() - 1)];
    Blade* made = engine::Instantiate(blade, at, engine::Quaternion(1, 0, 0, 0));
    if (!made) return nullptr;
    loaded.emplace_back(made);
    if (auto* follow = made->gameObject()->GetComponent<BladeMovements>()) follow->LoadFollowOffset(offset);
    return made;
}

void BladeManager::SpawnBlade() {
    Player* fighter = LiveFighter();
    if (!blade || !fighter) return;
    SpawnBladeAt(*blade, bladeOffsets, fighter->transform()->position(), _loadedBlades);
}

void BladeManager::DespawnBlades() {
    DespawnAll(_loadedBlades);
}

int BladeManager::SpawnWeapons() {
    // The difference counts only blades really made, so it is 0 without a prefab or a live
    // fighter.
    const size_t before = _loadedBlades.size();
    SpawnBlade();
    SpawnBlade();
    return static_cast<int>(_loadedBlades.size() - before);
}
