#pragma once

#include "game/combat/PlayerRangedMove.h"

class Harpon;

/// The fighter's harpoon move: holds the fighter facing its target, hooks the target and pulls it in.
class HarponAttack : public PlayerRangedMove {
public:
    /// The harpoon the move fires.
    engine::Ref<Harpon> harpon;

    engine::Routine AttackAsync() override;
};
