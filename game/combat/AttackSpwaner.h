#pragma once

#include "engine/core/Component.h"
#include "engine/core/Prefab.h"

#include <vector>

class Attack;
class PlayerAttacker;

/// A button tool that hands the attacker the next move of a list, cycling through it.
class AttackSpwaner : public engine::Component {
public:
    /// The move templates, in the order they are handed out.
    std::vector<const engine::Prefab<Attack>*> attacks;
    /// The attacker that receives them.
    engine::Ref<PlayerAttacker> playerAttacker;
    /// Index of the next move to hand out.
    int index = 0;

    /// Adds attacks[index] to the attacker, then moves index on (back to 0 after the last).
    void AddAttack();
};
