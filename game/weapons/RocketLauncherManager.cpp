/*
 * Creates launchers at the living fighter and keeps them in spawn order, so that they can all be
 * removed together.
 */
#include "game/weapons/RocketLauncherManager.h"

#include "game/player/Player.h"
#include "game/weapons/RocketLauncherShooter.h"

void RocketLauncherManager::SpawnRocketLauncher() {
    Player* fighter = LiveFighter();
    if (!rocketLauncherShooter || !fighter) return;
    if (auto* launcher = engine::Instantiate(*rocketLauncherShooter, fighter->transform()->position(),
                                             engine::Quaternion(1, 0, 0, 0)))
        _loadedRocketLaunchers.emplace_back(launcher);
}

void RocketLauncherManager::DespawnRocketLauncher() {
    DespawnAll(_loadedRocketLaunchers);
}

int RocketLauncherManager::SpawnWeapons() {
    const size_t before = _loadedRocketLaunchers.size();
    SpawnRocketLauncher();
    // The growth of the list is 1 when a launcher was created and 0 when the prefab, fighter or
    // new instance was missing.
    return static_cast<int>(_loadedRocketLaunchers.size() - before);
}
