/*
 * Manages a shape's material slots, places the unit shape in the world and measures its box there,
 * and joins or leaves the render list as it is enabled or disabled.
 */
#include "engine/render/MeshRenderer.h"

#include "engine/core/Transform.h"
#include "engine/render/RenderList.h"

#include <algorithm>
#include <limits>

#include <glm/gtc/matrix_transform.hpp>

namespace engine {

// Slot 0 gets a new object, so a pointer taken earlier from material() must be fetched again.
void MeshRenderer::SetMaterial(const Material& m) {
    if (materials.empty())
        materials.push_back(std::make_shared<Material>(m));
    else
        materials.front() = std::make_shared<Material>(m);
}

bool MeshRenderer::RemoveMaterial(const Material* m) {
    auto before = materials.size();
    materials.erase(std::remove_if(materials.begin(), materials.end(),
                                   [m](const std::shared_ptr<Material>& p) { return p.get() == m; }),
                    materials.end());
    return materials.size() != before;
}

glm::mat4 MeshRenderer::ShapeToWorldMatrix() const {
    glm::mat4 m = transform()->localToWorldMatrix();
    // A point is scaled by size first and then moved, so the centre is not scaled by size. With
    // size 2 and centre 1, a corner at 0.5 lands at 2 in local units.
    m = glm::translate(m, center);
    return glm::scale(m, size);
}

Bounds MeshRenderer::bounds() const {
    glm::mat4 m = ShapeToWorldMatrix();
    Vector3 lo(std::numeric_limits<float>::max()), hi(std::numeric_limits<float>::lowest());
    // The bits of i pick the corner: i = 5 gives (0.5, -0.5, 0.5). All eight are needed, since
    // rotation can make any of them the extreme.
    for (int i = 0; i < 8; ++i) {
        Vector3 corner((i & 1) ? 0.5f : -0.5f, (i & 2) ? 0.5f : -0.5f, (i & 4) ? 0.5f : -0.5f);
        Vector3 w = Vector3(m * Vector4(corner, 1.0f));
        lo = glm::min(lo, w);
        hi = glm::max(hi, w);
    }
    return Bounds{(lo + hi) * 0.5f, hi - lo};
}

void MeshRenderer::OnEnable() {
    RenderList<MeshRenderer>::Add(this);
}
void MeshRenderer::OnDisable() {
    RenderList<MeshRenderer>::Remove(this);
}

} // namespace engine
