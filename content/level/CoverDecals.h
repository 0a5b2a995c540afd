#pragma once

// How a floor's front cover looks while it is revealed: instead of turning see-through (which shows
// the room as a ghost behind a pale facade), the cover rolls up like a shutter, solid, its painted
// windows and ledge with it. The reveal's timing and easing stay the cover's own: the shutter
// follows the alpha the reveal gives the cover's material.

#include "engine/core/Component.h"
#include "engine/core/Object.h"

#include <vector>

namespace engine {
class MeshRenderer;
}

namespace content {

/// Draws the cover's reveal as a shutter rolling up into the ceiling, and shows the cover's details
/// only where the shutter still is.
class CoverDecals : public engine::Component {
public:
    /// The cover whose alpha is followed (its material is the reveal's; it is drawn while whole).
    engine::Ref<engine::MeshRenderer> cover;
    /// The solid shutter drawn in the cover's place during the reveal.
    engine::Ref<engine::MeshRenderer> shutter;
    /// The details drawn on it.
    std::vector<engine::Ref<engine::MeshRenderer>> decals;

    /// Part of the cover's height the shutter still covers at a cover alpha (1 whole, 0 gone).
    static float Covered(float alpha);

    void LateUpdate() override;

private:
    float applied_ = 1.0f;
};

} // namespace content
