#pragma once

#include "engine/core/Prefab.h"
#include "engine/core/Types.h"
#include "game/combat/TimedSkillAttack.h"

#include <vector>

class Blade;

/// The blade move: two spinning blades circle the fighter for the skill's duration while the rotation
/// moves on after 0.25 s.
class BladeAttack : public TimedSkillAttack {
public:
    /// The blade created.
    const engine::Prefab<Blade>* blade = nullptr;
    /// Follow offsets of the first, second, ... blade.
    std::vector<engine::Vector3> bladeOffsets;

    /// Creates one blade at the move with the next offset.
    void SpawnBlade();
    /// Removes every blade still out.
    void DespawnBlades();
    /// The blades out now, oldest first.
    const std::vector<engine::Ref<Blade>>& LoadedBlades() const { return _loadedBlades; }

protected:
    int SpawnWeapons() override;
    void DespawnWeapons() override { DespawnBlades(); }
    PowerWeaponKind Kind() const override { return PowerWeaponKind::Blades; }

private:
    std::vector<engine::Ref<Blade>> _loadedBlades;
};
