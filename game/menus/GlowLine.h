#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"

#include <memory>
#include <vector>

/// A light sweep across a 3D object: an extra material slot on its mesh renderers draws a diagonal
/// band that crosses the object's screen rectangle once per Glow() (or press of the space key).
class GlowLine : public engine::Behaviour {
public:
    /// Use every mesh renderer below this object, not only its own.
    bool IncludeChildren = false;
    /// Length of one sweep, seconds.
    float Duration = 1.0f;
    /// The renderers the sweep is drawn on, chosen when the component is created.
    std::vector<engine::Ref<engine::MeshRenderer>> renderers;
    /// This component's own copy of the material resource "GlowLine".
    std::shared_ptr<engine::Material> Glowmat;

    /// Starts a sweep.
    void Glow();
    /// Screen rectangle of a box: its eight corners projected to viewport coordinates, as
    /// (smallest x, largest x, smallest y, largest y).
    static engine::Vector4 ScreenRect(const engine::Bounds& bounds);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    engine::Routine Sweep();
};
