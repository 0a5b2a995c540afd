#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

/// Swaps a body model for a second one: the first shows on the first frame, the second 1.5 s later.
class GraphicsChanger : public engine::Behaviour {
public:
    /// Shown first.
    engine::Ref<engine::GameObject> mainGraphics;
    /// Shown after the delay.
    engine::Ref<engine::GameObject> boneBody;

    /// Seconds before the swap.
    static constexpr float kDelay = 1.5f;

    void Start() override;
};
