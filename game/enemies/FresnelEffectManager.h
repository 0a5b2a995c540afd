#pragma once

#include "engine/core/AnimationCurve.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Gradient.h"
#include "engine/core/Routine.h"

#include <memory>
#include <vector>

namespace engine {
class Material;
class MeshRenderer;
} // namespace engine

/// The hit flash: an overlay material drawn over the body whose colour runs along a gradient.
class FresnelEffectManager : public engine::Behaviour {
public:
    /// Source of the flash material (copied on the first flash).
    std::shared_ptr<engine::Material> material;
    /// The body that flashes.
    engine::Ref<engine::MeshRenderer> skinnedMeshRenderer;
    /// Further parts of a body built from several pieces; they flash with the same overlay.
    std::vector<engine::Ref<engine::MeshRenderer>> extraRenderers;
    /// Maps normalised time (0 to 1) to a position on the gradient.
    engine::AnimationCurve progressLerp;
    /// Colour of the flash along the effect.
    engine::Gradient color;
    /// Length of one flash, seconds.
    float duration = 0.2f;

    /// Starts a flash, restarting one that is running.
    void PlayEffect();
    /// The overlay material (null before the first flash).
    engine::Material* FlashMaterial() const { return _mat.get(); }
    /// Whether a flash is running.
    bool IsFlashing() const { return _effectCoroutine.IsRunning(); }

private:
    engine::Routine Flash();

    engine::Coroutine _effectCoroutine;
    std::shared_ptr<engine::Material> _mat;
};
