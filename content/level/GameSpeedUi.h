#pragma once

// The level's play clock and its speed buttons: pause (with a resume panel) and the 2× toggle.

namespace engine {
class Transform;
}
class GameSpeedControls;

namespace content {

/// Adds the level's GameTimeManager and the log that keeps its play time.
void AddPlayClock();
/// Builds the pause and speed buttons (top right of the game screen) and the resume panel over the
/// whole canvas.
GameSpeedControls* BuildGameSpeedControls(engine::Transform* gameScreen, engine::Transform* canvas);

} // namespace content
