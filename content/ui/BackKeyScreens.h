#pragma once

// What Escape and a phone's back key open: the pause panel in a level, the "quit?" question in the
// menu.

namespace engine {
class Transform;
}
class BackKey;
class GameFinishedPanel;
class GameSpeedControls;
class QuitPanel;

namespace content {

/// The menu's "quit?" question (yes / no) over everything else under a canvas; built closed. Open
/// it with `Show()` on the returned panel.
QuitPanel* BuildQuitQuestion(engine::Transform* canvas);

/// The menu's back key: builds the quit question under the canvas and asks it on Escape or back.
BackKey* AddMenuBackKey(engine::Transform* canvas);

/// The level's back key: pauses (and resumes) through the speed controls, not once the level's
/// result is on screen.
BackKey* AddLevelBackKey(GameSpeedControls* pause, GameFinishedPanel* result);

} // namespace content
