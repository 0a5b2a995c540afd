#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"

/// Keeps a floor's painted number on screen: the number slides along the facade (within the
/// floor's width) to stay inside the camera's view, so a close camera never cuts it.
class FloorNumberInView : public engine::Component {
public:
    /// The number's half width, world units, kept clear of the screen's edge.
    float halfWidth = 0.45f;
    /// The middle share of the view's width the number stays in (the screen's corners hold buttons).
    float viewShare = 0.6f;
    /// How far along the facade the number may slide from the floor's middle.
    float reach = 5.6f;

    void Start() override;
    void LateUpdate() override;

private:
    float restX_ = 0;
};
