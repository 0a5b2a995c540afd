#pragma once

// The level's screens: "Tap to start", the game screen (health, attack icons, floor), the move offer
// and the end-of-level panel.

#include "engine/core/Prefab.h"

namespace engine {
class GameObject;
class Image;
class Text;
class Transform;
} // namespace engine
class GameFinishedPanel;
class GamePlayPanel;
class MoveSelectPanel;
class RewardUI;
class StartPanel;

namespace content {

/// The screens of a built level.
struct LevelScreens {
    /// "Tap to start".
    StartPanel* start = nullptr;
    /// The game screen.
    GamePlayPanel* gameplay = nullptr;
    /// The move offer.
    MoveSelectPanel* moveOffer = nullptr;
    /// The end of the level.
    GameFinishedPanel* finished = nullptr;
};

/// One reward line of the end-of-level panel (icon and amount).
const engine::Prefab<RewardUI>& RewardLinePrefab();

/// The game screen's read-outs beside the fight's HUD: the floor (top right) and the coin balance
/// under it. Only the pictures and labels: what fills them is the caller's.
struct GameScreenReadouts {
    engine::GameObject* floorBadge = nullptr;
    engine::Text* floor = nullptr;
    engine::GameObject* coinBadge = nullptr;
    engine::Image* coinIcon = nullptr;
    engine::Text* coins = nullptr;
};
GameScreenReadouts BuildGameScreenReadouts(engine::Transform* screen);

/// Builds every screen under a canvas; the start screen is left open.
LevelScreens BuildLevelScreens(engine::Transform* canvas);

} // namespace content
