#pragma once

#include "engine/core/Component.h"

/// A button that reloads the active scene.
class RestartButton : public engine::Component {
public:
    /// Click handler: loads the active scene again, by build index.
    void Restat();
};
