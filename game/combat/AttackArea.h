#pragma once

#include "engine/core/Component.h"

/// Marks an object as an attack area; it has no behaviour of its own.
class AttackArea : public engine::Component {
public:
    void Start() override {}
    void Update() override {}
};
