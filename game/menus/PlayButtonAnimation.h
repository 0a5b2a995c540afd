#pragma once

#include "engine/animation/Animation.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

/// Makes the Play button glow again 3 seconds after the player's last touch anywhere.
class PlayButtonAnimation : public engine::Behaviour {
public:
    /// Holds the clips "Default" and "PlayButtonGlow".
    engine::Ref<engine::Animation> anim;

    void Update() override;

private:
    engine::Routine GlowLater();
    engine::Coroutine _timerCoroutine;
};
