#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Text;
}

/// The level's pause button with its resume panel and the 2× speed toggle, both through
/// GameTimeManager. Leaving the level unfreezes the game and puts the clock back to normal speed
/// for the menu; the chosen speed is kept for the next level.
class GameSpeedControls : public engine::Component {
public:
    /// Shown while the game is paused.
    engine::Ref<engine::GameObject> resumePanel;
    /// Caption of the speed toggle ("1×" or "2×").
    engine::Ref<engine::Text> txtSpeed;

    /// Freezes the game and opens the resume panel.
    void OnPauseClick();
    /// Closes the resume panel and lets the game run again at the chosen speed.
    void OnResumeClick();
    /// Switches between normal speed and double speed.
    void OnSpeedClick();
    /// Whether the resume panel is open.
    bool IsPaused() const;

    void Start() override;
    void OnDestroy() override;

private:
    void Refresh();
};
