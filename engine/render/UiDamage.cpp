#include "engine/render/UiDamage.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace engine {

namespace {

bool Same(const UiTriangles::Triangle& a, const UiTriangles::Triangle& b) {
    return a.texture == b.texture && a.revision == b.revision && a.patches == b.patches &&
           std::memcmp(a.corners, b.corners, sizeof(a.corners)) == 0;
}

// The whole pixels a triangle's box covers (a pixel is covered when its centre is inside), one more on
// each side for a corner that lies exactly on a centre, within the screen.
PixelRect PixelsOf(const UiTriangles::Triangle& t, int w, int h) {
    float x0 = t.corners[0].position.x, x1 = x0, y0 = t.corners[0].position.y, y1 = y0;
    for (const Vertex2D& v : t.corners) {
        x0 = std::min(x0, v.position.x);
        y0 = std::min(y0, v.position.y);
        x1 = std::max(x1, v.position.x);
        y1 = std::max(y1, v.position.y);
    }
    auto clampTo = [](float v, int hi) {
        return static_cast<int>(std::clamp(v, 0.0f, static_cast<float>(hi)));
    };
    return {clampTo(std::floor(x0) - 1, w), clampTo(std::floor(y0) - 1, h), clampTo(std::ceil(x1) + 1, w),
            clampTo(std::ceil(y1) + 1, h)};
}

PixelRect Union(const PixelRect& a, const PixelRect& b) {
    return {std::min(a.x0, b.x0), std::min(a.y0, b.y0), std::max(a.x1, b.x1), std::max(a.y1, b.y1)};
}

// Rectangles that touch or nearly do (a few pixels apart) are drawn as one.
bool Near(const PixelRect& a, const PixelRect& b) {
    constexpr int kGap = 8;
    return a.x0 <= b.x1 + kGap && b.x0 <= a.x1 + kGap && a.y0 <= b.y1 + kGap && b.y0 <= a.y1 + kGap;
}

// Adds a damaged rectangle, joining it with those it touches.
void Add(std::vector<PixelRect>& rects, PixelRect r) {
    if (r.empty()) return;
    for (size_t i = 0; i < rects.size();) {
        if (Near(rects[i], r)) {
            r = Union(rects[i], r);
            rects.erase(rects.begin() + static_cast<std::ptrdiff_t>(i));
            i = 0; // the grown rectangle may now touch one passed before
        } else {
            ++i;
        }
    }
    rects.push_back(r);
}

} // namespace

void UiTriangles::Take(const DrawList2D& list) {
    triangles.clear();
    runs.clear();
    coverage = 0;
    for (const DrawBatch2D& b : list.batches) {
        const Texture* texture = b.texture.get();
        const std::uint64_t revision = texture ? texture->revision : 0;
        const std::uint64_t patches = texture ? texture->patches.size() : 0;
        const size_t first = triangles.size();
        for (size_t i = 0; i + 2 < b.vertices.size(); i += 3) {
            const Vertex2D* v = &b.vertices[i];
            if (v[0].color.a <= 0 && v[1].color.a <= 0 && v[2].color.a <= 0) continue;
            triangles.push_back({texture, revision, patches, {v[0], v[1], v[2]}});
            const Vector2 e1 = v[1].position - v[0].position, e2 = v[2].position - v[0].position;
            coverage += 0.5 * std::abs(static_cast<double>(e1.x * e2.y - e1.y * e2.x));
        }
        if (triangles.size() > first) runs.push_back({b.texture, first, triangles.size() - first});
    }
}

std::vector<PixelRect> UiDamage(const UiTriangles& before, const UiTriangles& after, int w, int h) {
    const auto& a = before.triangles;
    const auto& b = after.triangles;
    // What both start and end with is drawn alike; of the rest, when as many triangles are left on
    // both sides, the ones at the same place in the order pair up.
    size_t head = 0;
    while (head < a.size() && head < b.size() && Same(a[head], b[head]))
        ++head;
    size_t tail = 0;
    while (tail < a.size() - head && tail < b.size() - head &&
           Same(a[a.size() - 1 - tail], b[b.size() - 1 - tail]))
        ++tail;
    const size_t aEnd = a.size() - tail, bEnd = b.size() - tail;
    std::vector<PixelRect> rects;
    if (aEnd - head == bEnd - head) {
        for (size_t i = head; i < aEnd; ++i)
            if (!Same(a[i], b[i])) {
                Add(rects, PixelsOf(a[i], w, h));
                Add(rects, PixelsOf(b[i], w, h));
            }
    } else {
        for (size_t i = head; i < aEnd; ++i)
            Add(rects, PixelsOf(a[i], w, h));
        for (size_t i = head; i < bEnd; ++i)
            Add(rects, PixelsOf(b[i], w, h));
    }
    // Each rectangle is drawn on its own: past a few, the two whose union adds the least are joined.
    while (rects.size() > kMaxDamageRects) {
        size_t bestI = 0, bestJ = 1;
        long long bestGrowth = -1;
        for (size_t i = 0; i < rects.size(); ++i)
            for (size_t j = i + 1; j < rects.size(); ++j) {
                const long long growth = static_cast<long long>(Union(rects[i], rects[j]).area()) -
                                         rects[i].area() - rects[j].area();
                if (bestGrowth < 0 || growth < bestGrowth) {
                    bestGrowth = growth;
                    bestI = i;
                    bestJ = j;
                }
            }
        const PixelRect joined = Union(rects[bestI], rects[bestJ]);
        rects.erase(rects.begin() + static_cast<std::ptrdiff_t>(bestJ));
        rects.erase(rects.begin() + static_cast<std::ptrdiff_t>(bestI));
        Add(rects, joined);
    }
    return rects;
}

} // namespace engine
