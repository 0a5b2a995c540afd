#pragma once

// The fight's part of the game screen: the fighter's health read-out at the top and the row of
// attack icons at the bottom.

#include "engine/core/Prefab.h"

namespace engine {
class Canvas;
class Transform;
} // namespace engine
class AttackUI;
class PlayerAttackUIManager;
class PlayerHealthUI;

namespace content {

/// The pieces of a built fight HUD.
struct FightHud {
    /// The health read-out.
    PlayerHealthUI* health = nullptr;
    /// The attack icon row.
    PlayerAttackUIManager* attacks = nullptr;
};

/// One move's icon: a ring that drains over the move's active time around the move's picture.
const engine::Prefab<AttackUI>& AttackIconPrefab();

/// A screen canvas scaled from the 1080×1920 reference, drawn at the given sorting order.
engine::Canvas* BuildScreenCanvas(const char* name, int sortingOrder = 0);
/// Builds the health read-out (top left) and the attack icon row (bottom centre) under a canvas.
FightHud BuildFightHud(engine::Transform* canvas);

} // namespace content
