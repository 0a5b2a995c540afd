/*
 * Creates launchers at the move's own position, provided the fighter is alive, and lists them for
 * the later despawn.
 */
#include "game/combat/RocketLauncherAttack.h"

#include "engine/core/GameObject.h"
#include "game/weapons/RocketLauncherShooter.h"

void RocketLauncherAttack::spawnRocketLauncher() {
    if (!blade || !LiveFighter()) return;
    if (auto* launcher = engine::Instantiate(*blade, transform()->position(), engine::Quaternion(1, 0, 0, 0)))
        _loadedRockets.emplace_back(launcher);
}

void RocketLauncherAttack::DespawnBlades() {
    DespawnAll(_loadedRockets);
}

int RocketLauncherAttack::SpawnWeapons() {
    // Comparing sizes yields 1 for a new launcher and 0 when nothing was created.
    const size_t before = _loadedRockets.size();
    spawnRocketLauncher();
    return static_cast<int>(_loadedRockets.size() - before);
}
