#pragma once

#include "engine/core/Component.h"

namespace engine {
class Image;
}

/// The loading scene's entry point: on its first frame it loads the scene of the current level.
class Loading : public engine::Component {
public:
    /// Fill image of the loading screen (not driven: the next scene loads in one step).
    engine::Image* loadingBar = nullptr;

    void Start() override;
};
