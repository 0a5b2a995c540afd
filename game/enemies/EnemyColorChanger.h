#pragma once

#include "engine/core/AnimationCurve.h"
#include "engine/core/Color.h"
#include "engine/core/Routine.h"
#include "game/enemies/DeathEffect.h"

#include <memory>
#include <vector>

namespace engine {
class Material;
class MeshRenderer;
} // namespace engine

/// Fades the dead enemy's colours: its object (with the renderers below it) is let go of the enemy
/// and outlives it for duration × 1.2 seconds, while each renderer's own copy of its first material
/// turns to targetColor along speedCurve and its glow fades to black.
class EnemyColorChanger : public DeathEffect {
public:
    /// Plain meshes to fade.
    std::vector<engine::Ref<engine::MeshRenderer>> meshRenderers;
    /// Skinned meshes to fade (after the plain ones).
    std::vector<engine::Ref<engine::MeshRenderer>> skinnedMeshRenderers;
    /// Length of the fade, seconds.
    float duration = 3;
    /// Main colour at the end of the fade.
    engine::Color targetColor{0.35f, 0.35f, 0.38f, 1};
    /// Fade progress over normalised time.
    engine::AnimationCurve speedCurve = engine::AnimationCurve::Linear(0, 0, 1, 1);

    /// The material copies being faded.
    const std::vector<std::shared_ptr<engine::Material>>& LoadedMaterials() const { return _loadedMaterials; }

protected:
    void OnEnemyDeath(IDamageable* killer) override;

private:
    engine::Routine Fade(std::shared_ptr<engine::Material> material);

    std::vector<std::shared_ptr<engine::Material>> _loadedMaterials;
};
