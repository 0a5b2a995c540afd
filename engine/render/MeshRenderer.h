#pragma once

#include "engine/core/Bounds.h"
#include "engine/core/Component.h"
#include "engine/core/Types.h"
#include "engine/render/Material.h"

#include <memory>
#include <vector>

namespace engine {

/// The procedural shapes the renderer can draw.
enum class PrimitiveMesh { Box, Capsule, Sphere, Cylinder, Quad };

/// Draws a procedural shape at its object's transform with a list of material slots
/// (slot 0 is the surface; further slots are drawn over it, e.g. a hit-flash overlay).
class MeshRenderer : public Component {
public:
    /// Which shape to draw.
    PrimitiveMesh mesh = PrimitiveMesh::Box;
    /// Size of the shape in local units before the transform's scale (box edges; capsule: width, height,
    /// depth).
    Vector3 size = Vector3(1, 1, 1);
    /// Offset of the shape's centre from the object's origin, in local units.
    Vector3 center = Vector3(0, 0, 0);
    /// Material slots, each owned by this renderer.
    std::vector<std::shared_ptr<Material>> materials{std::make_shared<Material>()};
    /// Whether the shape casts and draws at all.
    bool visible = true;

    /// The first material slot (created when empty).
    Material* material() {
        if (materials.empty()) materials.push_back(std::make_shared<Material>());
        return materials.front().get();
    }
    /// Makes slot 0 a copy of the given material (the renderer's own).
    void SetMaterial(const Material& m);
    /// Appends a slot drawn over the others (an overlay).
    void AddMaterial(std::shared_ptr<Material> m) { materials.push_back(std::move(m)); }
    /// Removes every slot holding this material; returns whether one was there.
    bool RemoveMaterial(const Material* m);

    /// Matrix from the unit shape (-0.5..0.5) to world space: transform × centre × size.
    glm::mat4 ShapeToWorldMatrix() const;
    /// The world-space box around the shape.
    Bounds bounds() const;

    /// Joins the shapes that are drawn (subclasses that override it call this one).
    void OnEnable() override;
    /// Leaves the shapes that are drawn.
    void OnDisable() override;
};

} // namespace engine
