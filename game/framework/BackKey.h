#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "game/framework/GameSpeedControls.h"
#include "game/framework/GameUIPanel.h"

/// What Escape (and a phone's back key) does. In a level it opens the pause panel, and a second
/// press resumes; it does nothing once the level's result is on screen. In the menu it asks before
/// quitting, and a second press takes the question away.
class BackKey : public engine::Component {
public:
    /// The level's pause (empty in the menu).
    engine::Ref<GameSpeedControls> pause;
    /// While this panel is open the key does nothing (the level's result).
    engine::Ref<GameUIPanel> blockedBy;
    /// The menu's quit question (empty in a level).
    engine::Ref<GameUIPanel> quitQuestion;

    /// Whether Escape or the back key went down this frame.
    static bool Pressed();

    void Update() override;
};
