#pragma once

#include "engine/core/Prefab.h"
#include "game/combat/TimedSkillAttack.h"

#include <vector>

class RocketLauncherShooter;

/// The rocket move: a rocket launcher hovers beside the fighter and fires on its own for the skill's
/// duration while the rotation moves on after 0.25 s.
class RocketLauncherAttack : public TimedSkillAttack {
public:
    /// The launcher created (named like the blade move's field).
    const engine::Prefab<RocketLauncherShooter>* blade = nullptr;

    /// Creates a launcher at the move.
    void spawnRocketLauncher();
    /// Removes every launcher still out (rockets in flight fly on).
    void DespawnBlades();
    /// The launchers out now, oldest first.
    const std::vector<engine::Ref<RocketLauncherShooter>>& LoadedRockets() const { return _loadedRockets; }

protected:
    int SpawnWeapons() override;
    void DespawnWeapons() override { DespawnBlades(); }
    PowerWeaponKind Kind() const override { return PowerWeaponKind::Rockets; }

private:
    std::vector<engine::Ref<RocketLauncherShooter>> _loadedRockets;
};
