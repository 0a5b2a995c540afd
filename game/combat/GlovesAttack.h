#pragma once

#include "engine/core/Prefab.h"
#include "game/combat/TimedSkillAttack.h"

#include <vector>

class BoxGloves;

/// The gloves move: a pair of boxing gloves punches for the skill's duration, holding the rotation
/// for that whole time.
class GlovesAttack : public TimedSkillAttack {
public:
    /// The gloves created.
    const engine::Prefab<BoxGloves>* boxGlovesPrefab = nullptr;

    /// Creates a pair of gloves at the fighter.
    void SpawnGloves();
    /// Removes every pair still out.
    void DespwanGloves();
    /// The gloves out now, oldest first.
    const std::vector<engine::Ref<BoxGloves>>& LoadedGloves() const { return _boxGlovesPrefab; }

protected:
    int SpawnWeapons() override;
    void DespawnWeapons() override { DespwanGloves(); }
    float TurnWait() const override { return _duration; }
    PowerWeaponKind Kind() const override { return PowerWeaponKind::Gloves; }

private:
    std::vector<engine::Ref<BoxGloves>> _boxGlovesPrefab;
};
