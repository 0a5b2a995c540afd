#pragma once

// The level's screens: "Tap to start", the game screen (health, attack icons, floor), the move offer
// and the end-of-level panel.

#include "engine/core/Prefab.h"

namespace engine {
class Transform;
}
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

/// Builds every screen under a canvas; the start screen is left open.
LevelScreens BuildLevelScreens(engine::Transform* canvas);

} // namespace content
