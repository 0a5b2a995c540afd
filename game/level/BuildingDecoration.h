#pragma once

#include "engine/core/Component.h"

#include <vector>

namespace engine {
class GameObject;
}

/// Shows one decoration variant of a floor, chosen at random on the first frame.
class BuildingDecoration : public engine::Component {
public:
    /// The decoration variants.
    std::vector<engine::Ref<engine::GameObject>> buildingDecotation;

    void Start() override;
};
