#pragma once

#include "game/combat/PlayerRangedMove.h"

#include <vector>

class Shutgun;

/// The fighter's shotgun move: holds the fighter facing the camera, unfolds its shotguns, fires them
/// all side by side and folds them away.
class ShutGunAttack : public PlayerRangedMove {
public:
    /// The shotguns the move drives, in order.
    std::vector<engine::Ref<Shutgun>> shutGun;

    engine::Routine AttackAsync() override;
};
