#pragma once

#include "engine/core/Prefab.h"
#include "game/weapons/TimedWeaponManager.h"

#include <vector>

class RocketLauncherShooter;

/// The scene's rocket-launcher manager (object tagged "RocketManager"): each use puts a launcher beside
/// the fighter for the skill's duration.
class RocketLauncherManager : public TimedWeaponManager {
public:
    /// The launcher created.
    const engine::Prefab<RocketLauncherShooter>* rocketLauncherShooter = nullptr;

    /// One use (started by the rocket pickup).
    engine::Routine DoOneLoop() { return OneUse(); }
    /// Creates a launcher at the fighter.
    void SpawnRocketLauncher();
    /// Removes every launcher alive (rockets in flight fly on).
    void DespawnRocketLauncher();
    /// The launchers alive, oldest first.
    const std::vector<engine::Ref<RocketLauncherShooter>>& LoadedLaunchers() const {
        return _loadedRocketLaunchers;
    }

protected:
    int SpawnWeapons() override;
    void DespawnWeapons() override { DespawnRocketLauncher(); }
    PowerWeaponKind Kind() const override { return PowerWeaponKind::Rockets; }

private:
    std::vector<engine::Ref<RocketLauncherShooter>> _loadedRocketLaunchers;
};
