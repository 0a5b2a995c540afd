#pragma once

// The menu scene: the coin balance, the current chapter with its win progress and the Play button.

namespace content {

/// Builds the "MainMenu" scene.
void BuildMainMenuScene();

} // namespace content
