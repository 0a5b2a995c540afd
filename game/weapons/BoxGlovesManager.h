#pragma once

#include "engine/core/Prefab.h"
#include "game/weapons/TimedWeaponManager.h"

#include <vector>

class BoxGloves;

/// The scene's boxing-gloves manager (object tagged "BoxGloveManager"): each use puts a pair of gloves
/// on the fighter for the skill's duration.
class BoxGlovesManager : public TimedWeaponManager {
public:
    /// The gloves created.
    const engine::Prefab<BoxGloves>* boxGlovesPrefab = nullptr;

    /// One use (started by the gloves pickup).
    engine::Routine DoOnOneLoop() { return OneUse(); }
    /// Creates a pair of gloves at the fighter.
    void SpawnGloves();
    /// Removes every pair alive.
    void DespawnRocketLauncher();
    /// The gloves alive, oldest first.
    const std::vector<engine::Ref<BoxGloves>>& LoadedGloves() const { return _boxGlovesPrefab; }

protected:
    int SpawnWeapons() override;
    void DespawnWeapons() override { DespawnRocketLauncher(); }
    PowerWeaponKind Kind() const override { return PowerWeaponKind::Gloves; }

private:
    std::vector<engine::Ref<BoxGloves>> _boxGlovesPrefab;
};
