/*
 * Collects UI triangles into runs that share a texture, and gives graphics their default
 * rectangle, canvas lookup and hit test.
 */
#include "engine/ui/Graphic.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"

namespace engine {

void UIMesh::AddTriangle(const std::shared_ptr<Texture>& texture, const UIVertex& a, const UIVertex& b,
                         const UIVertex& c) {
    // Only the last part is compared, which keeps the drawing order: textures A, B, A make three
    // parts.
    if (parts.empty() || parts.back().texture != texture) parts.push_back(Part{texture, {}});
    auto& v = parts.back().vertices;
    v.push_back(a);
    v.push_back(b);
    v.push_back(c);
}

void UIMesh::AddQuad(const std::shared_ptr<Texture>& texture, const UIVertex& a, const UIVertex& b,
                     const UIVertex& c, const UIVertex& d) {
    // The two triangles share the diagonal from a to c, so corners given out of order would fold
    // the quad.
    AddTriangle(texture, a, b, c);
    AddTriangle(texture, a, c, d);
}

size_t UIMesh::TriangleCount() const {
    size_t n = 0;
    for (const auto& p : parts)
        n += p.vertices.size() / 3;
    return n;
}

RectTransform* Graphic::rectTransform() const {
    return RectTransform::Of(gameObject());
}

Canvas* Graphic::canvas() const {
    return gameObject()->GetComponentInParent<Canvas>();
}

bool Graphic::HitTest(Vector2 localPoint) const {
    return rectTransform()->rect().Contains(localPoint);
}

} // namespace engine
