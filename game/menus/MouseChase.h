#pragma once

#include "engine/animation/Animation.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Sprite.h"

/// A hand cursor for screen recordings: follows the pointer, closes while pressed; H shows or hides it.
class MouseChase : public engine::Component {
public:
    /// Visible from the first frame.
    bool isStartActive = false;
    /// The cursor.
    engine::Ref<engine::RectTransform> objectTransform;
    /// The cursor's picture.
    engine::Ref<engine::Image> image;
    /// Open hand.
    const engine::Sprite* sprite_idle = nullptr;
    /// Pressing hand.
    const engine::Sprite* sprite_hold = nullptr;
    /// The canvas rectangle the cursor moves in.
    engine::Ref<engine::RectTransform> parentRect;
    /// Holds "HandAnim_show" and "HandAnim_hide".
    engine::Ref<engine::Animation> handAnim;
    /// Whether the hand is shown.
    bool isHandShown = false;
    /// Fades the cursor.
    engine::Ref<engine::CanvasGroup> objectCnavasGroup;

    void Start() override;
    void Update() override;
};
