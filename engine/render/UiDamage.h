#pragma once

#include "engine/render/DrawList2D.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace engine {

/// A rectangle of whole pixels, origin bottom-left: columns [x0, x1) and rows [y0, y1).
struct PixelRect {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    bool empty() const { return x1 <= x0 || y1 <= y0; }
    int area() const { return empty() ? 0 : (x1 - x0) * (y1 - y0); }
    bool operator==(const PixelRect&) const = default;
};

/// The UI's triangles as they are blended over the scene, in order, each with the texture (and the
/// texture's revision) it samples. Triangles clear at every corner add nothing and are left out: a
/// clear image that only catches taps may cover the whole screen.
struct UiTriangles {
    struct Triangle {
        const Texture* texture = nullptr;
        std::uint64_t revision = 0;
        std::uint64_t patches = 0;
        Vertex2D corners[3];
    };
    std::vector<Triangle> triangles;
    /// The triangles of one texture, in drawing order: `count` from `first`.
    struct Run {
        std::shared_ptr<Texture> texture;
        size_t first = 0, count = 0;
    };
    std::vector<Run> runs;
    /// The pixels the triangles cover, added up (overlaps counted again): how much the UI draws.
    double coverage = 0;

    /// Replaces the contents with the drawn triangles of `list`.
    void Take(const DrawList2D& list);
};

/// Rectangles UiDamage gives at most.
constexpr size_t kMaxDamageRects = 4;

/// The pixels of a w×h screen whose UI can differ between two frames that draw `before` and then
/// `after` over the same scene, as up to kMaxDamageRects rectangles: every pixel outside them is
/// covered by the same triangles, in the same order, in both. Triangles are compared as their
/// positions, colours, texture coordinates and textures; a changed one damages where it was and
/// where it is. None when nothing changed.
std::vector<PixelRect> UiDamage(const UiTriangles& before, const UiTriangles& after, int w, int h);

} // namespace engine
