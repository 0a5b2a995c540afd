#pragma once

#include "engine/core/Color.h"
#include "engine/core/Types.h"
#include "engine/render/Texture.h"

#include <memory>
#include <vector>

namespace engine {

/// One corner of a 2-D triangle: screen pixels (origin bottom-left, y up), texture coordinates
/// (0,0 top-left of the texture) and a colour multiplied with the texture.
struct Vertex2D {
    Vector2 position;
    Vector2 uv;
    Color color;
};

/// Triangles sharing one texture (none: plain colour), drawn in order.
struct DrawBatch2D {
    std::shared_ptr<Texture> texture;
    std::vector<Vertex2D> vertices; // three per triangle
};

/// What the UI asks the renderer to draw over the 3-D scene this frame, back to front.
class DrawList2D {
public:
    /// Batches in drawing order.
    std::vector<DrawBatch2D> batches;

    /// Appends triangles, merging with the last batch when the texture is the same.
    void AddTriangles(const std::shared_ptr<Texture>& texture, const Vertex2D* vertices, size_t count) {
        if (batches.empty() || batches.back().texture != texture) batches.push_back(DrawBatch2D{texture, {}});
        auto& v = batches.back().vertices;
        v.insert(v.end(), vertices, vertices + count);
    }
    /// Forgets everything (start of a frame).
    void Clear() { batches.clear(); }
};

} // namespace engine
