#pragma once

// The painted details on a floor's front cover (windows, ledges) fade together with the cover.

#include "engine/core/Component.h"

#include <vector>

namespace engine {
class MeshRenderer;
}

namespace content {

/// Keeps the cover's details as transparent as the cover itself; hides them once it is clear.
class CoverDecals : public engine::Component {
public:
    /// The cover whose alpha is followed.
    engine::Ref<engine::MeshRenderer> cover;
    /// The details drawn on it.
    std::vector<engine::Ref<engine::MeshRenderer>> decals;

    void LateUpdate() override;

private:
    float applied_ = 1.0f;
};

} // namespace content
