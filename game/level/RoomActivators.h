#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Routine.h"

#include <memory>

namespace engine {
class Material;
class MeshRenderer;
} // namespace engine

/// Gives a room's cover its own material on the first frame and, when asked to, fades it away.
class RoomActivators : public engine::Behaviour {
public:
    /// The renderer whose material fades.
    engine::Ref<engine::MeshRenderer> targetMesh;
    /// Seconds the fade takes.
    float duration = 0;
    /// Whether the cover fades by itself on the first frame.
    bool autoReveal = false;
    /// The renderer's own copy of its material (made on the first frame).
    std::shared_ptr<engine::Material> clonedMat;

    void Start() override;

private:
    engine::Routine Fade(std::shared_ptr<engine::Material> material, float seconds);
};
