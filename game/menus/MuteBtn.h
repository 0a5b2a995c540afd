#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"

/// Switches `AudioPlayer`'s light sounds (footsteps, swings) on and off and shows which.
class MuteBtn : public engine::Component {
public:
    /// The button's picture.
    engine::Ref<engine::Image> muteImage;
    /// Shown while muted.
    const engine::Sprite* muteSprite = nullptr;
    /// Shown while sounding.
    const engine::Sprite* unMuteSprite = nullptr;

    void Start() override;
    /// The button's handler: flips the mute switch.
    void OnClick();

private:
    void ShowState();
};
