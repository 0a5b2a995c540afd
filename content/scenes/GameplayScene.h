#pragma once

// The level scene: the building of the current chapter, the fighter, the camera, the scene-wide
// managers and the level's screens.

namespace content {

/// Builds the "Gameplay" scene.
void BuildGameplayScene();

} // namespace content
