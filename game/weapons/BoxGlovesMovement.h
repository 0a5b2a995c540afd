#pragma once

#include "engine/core/Component.h"

/// Keeps the gloves on the fighter's pelvis; once the fighter is gone they stay where they are.
class BoxGlovesMovement : public engine::Component {
public:
    void Start() override;
    void Update() override;

private:
    engine::Ref<engine::Transform> _followPoint;
};
