/*
 * Builds shapes as closures that give a signed distance in design units, and paints them onto a
 * buffer of float colours. A paint call visits the pixels near the shape, samples the distance at
 * their centres, scales it to pixels, turns it into coverage and blends the shaded colour over
 * what is there, so later calls lie on top. DropShadow works from the alpha painted so far and has
 * to come after the shapes that cast it. Pixels converts a copy to bytes and leaves the picture
 * paintable.
 */
#include "engine/ui/SpritePainter.h"

#include <algorithm>
#include <cmath>

namespace engine::paint {

using V = Vector2;

Rgba Hex(unsigned rgb, float a) {
    return {static_cast<float>((rgb >> 16) & 255) / 255.0f, static_cast<float>((rgb >> 8) & 255) / 255.0f,
            static_cast<float>(rgb & 255) / 255.0f, a};
}

float Clamp01(float v) {
    return std::clamp(v, 0.0f, 1.0f);
}

// Since y runs down, positive degrees turn clockwise on screen: (1, 0) turned by 90 about the
// origin becomes (0, 1), which points down.
V Rot(V p, V c, float degrees) {
    const float r = degrees * 3.14159265f / 180.0f;
    const float cs = std::cos(r);
    const float sn = std::sin(r);
    const V d = p - c;
    return c + V(d.x * cs - d.y * sn, d.x * sn + d.y * cs);
}

Sdf Circle(V c, float r) {
    return [=](V p) { return glm::length(p - c) - r; };
}
Sdf Box(V c, V half, float radius, float degrees) {
    return [=](V p) {
        // Turning the sample point backwards has the same effect as turning the box forwards, and
        // keeps the formula below axis-aligned.
        if (degrees != 0) p = Rot(p, c, -degrees);
        // Symmetry folds all four corners into one, and q is measured from the centre of that
        // corner's arc. For half-size 47 and radius 32, a point 47 to the right of the centre
        // gives q = (32, -15) and a distance of 32 + 0 - 32 = 0, on the edge. At the centre q =
        // (-15, -15), the min term supplies -15 and the result is -47.
        const V q = glm::abs(p - c) - half + V(radius);
        return glm::length(glm::max(q, V(0))) + std::min(std::max(q.x, q.y), 0.0f) - radius;
    };
}
Sdf Segment(V a, V b, float r) {
    return [=](V p) {
        const V pa = p - a;
        const V ba = b - a;
        // Projects the point onto the line and clamps to its ends, which makes them round. The
        // lower bound on the divisor turns a segment with equal ends into a disc.
        const float h = Clamp01(glm::dot(pa, ba) / std::max(1e-6f, glm::dot(ba, ba)));
        return glm::length(pa - ba * h) - r;
    };
}
Sdf Polyline(std::vector<V> pts, float r) {
    return [=](V p) {
        // With fewer than two points this large distance is returned unchanged, so nothing is
        // painted.
        float d = 1e9f;
        for (size_t i = 0; i + 1 < pts.size(); ++i)
            d = std::min(d, Segment(pts[i], pts[i + 1], r)(p));
        return d;
    };
}
Sdf Ellipse(V c, V radii, float degrees) {
    return [=](V p) {
        if (degrees != 0) p = Rot(p, c, -degrees);
        const V q = (p - c) / radii;
        // Exact along the short axis but too small along the long one: with radii 20 and 10, a
        // point 10 units beyond the long end reports 5. Edges there come out softer. Neither
        // radius may be 0.
        return (glm::length(q) - 1.0f) * std::min(radii.x, radii.y);
    };
}
Sdf Ring(V c, float r, float thickness) {
    return [=](V p) { return std::abs(glm::length(p - c) - r) - thickness * 0.5f; };
}
// Exact distance to a polygon (any winding), rounded by `round`.
Sdf Polygon(std::vector<V> v, float round) {
    return [=](V p) {
        // Distances stay squared until the final square root. Reading v[0] requires at least one
        // point.
        float d = glm::dot(p - v[0], p - v[0]);
        float s = 1.0f;
        for (size_t i = 0, j = v.size() - 1; i < v.size(); j = i, ++i) {
            const V e = v[j] - v[i];
            const V w = p - v[i];
            // The vector from the nearest point on this edge to p. Neighbouring points must
            // differ, or the division is by zero.
            const V b = w - e * Clamp01(glm::dot(w, e) / glm::dot(e, e));
            d = std::min(d, glm::dot(b, b));
            const bool c1 = p.y >= v[i].y;
            const bool c2 = p.y < v[j].y;
            const bool c3 = e.x * w.y > e.y * w.x;
            // Flips the sign whenever a horizontal ray from p crosses the edge, whether it runs up
            // or down, so winding does not matter. An odd number of crossings leaves it negative,
            // meaning inside.
            if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) s = -s;
        }
        return s * std::sqrt(d) - round;
    };
}
Sdf Star(V c, int points, float outer, float inner, float degrees) {
    std::vector<V> v;
    for (int i = 0; i < points * 2; ++i) {
        // Tips and notches alternate, 180 / points degrees apart: 36 for a five-pointed star.
        const float a =
            (degrees + 180.0f * static_cast<float>(i) / static_cast<float>(points)) * 3.14159265f / 180.0f;
        const float r = i % 2 ? inner : outer;
        v.push_back(c + V(std::cos(a), std::sin(a)) * r);
    }
    return Polygon(v);
}
Sdf Union(std::vector<Sdf> parts) {
    return [=](V p) {
        float d = 1e9f;
        for (const auto& s : parts)
            d = std::min(d, s(p));
        return d;
    };
}
Sdf Intersect(Sdf a, Sdf b) {
    // The larger distance is negative only where both are. Outside a corner it can understate the
    // true distance.
    return [=](V p) { return std::max(a(p), b(p)); };
}
Sdf Subtract(Sdf a, Sdf b) {
    // Negating b swaps its inside and outside, so this is the intersection of a with everything
    // but b.
    return [=](V p) { return std::max(a(p), -b(p)); };
}
Sdf Grow(Sdf a, float by) {
    return [=](V p) { return a(p) - by; };
}
// The half-plane where the given coordinate is below (or above) a value.
Sdf Below(float y) {
    return [=](V p) { return p.y - y; };
}
Sdf Above(float y) {
    return [=](V p) { return y - p.y; };
}
Sdf LeftOf(float x) {
    return [=](V p) { return p.x - x; };
}
Sdf RightOf(float x) {
    return [=](V p) { return x - p.x; };
}

// ---- Picture ---------------------------------------------------------------------------------

// Visits the pixels that may lie within `reach` pixels of the shape, skipping 8×8 blocks whose
// centre is far outside (with room for distance functions that overstate the distance a little).
template <typename F> void Picture::ForEachNear(const Sdf& sdf, float reach, F&& visit) {
    constexpr int kBlock = 8;
    // 5.66 is half the diagonal of an 8-pixel block, the farthest a pixel can lie from the block's
    // centre.
    const float skip = 5.66f * 1.6f + 2.0f + reach;
    for (int by = 0; by < h_; by += kBlock)
        for (int bx = 0; bx < w_; bx += kBlock) {
            const float cx = static_cast<float>(bx) + kBlock * 0.5f;
            const float cy = static_cast<float>(by) + kBlock * 0.5f;
            const V centre{(cx - margin_) / scale_, (cy - margin_) / scale_};
            if (sdf(centre) * scale_ > skip) continue;
            for (int y = by; y < std::min(h_, by + kBlock); ++y)
                for (int x = bx; x < std::min(w_, bx + kBlock); ++x)
                    visit(x, y, Design(x, y));
        }
}

// The scale comes from the width alone and serves both axes. A width of 96 with margin 8 and
// design size 40 gives (96 - 16) / 40 = 2 pixels per unit.
Picture::Picture(int w, int h, float designSize, float margin)
    : w_(w), h_(h), px_(static_cast<size_t>(w * h)), margin_(margin),
      scale_(designSize > 0 ? (static_cast<float>(w) - 2 * margin) / designSize : 1.0f) {}

void Picture::Fill(const Sdf& sdf, Rgba c, float soft) {
    Paint(
        sdf, [c](V) { return c; }, soft);
}

void Picture::Paint(const Sdf& sdf, const std::function<Rgba(V)>& shade, float soft) {
    const float reach = std::max(1.0f, soft) * 0.5f;
    ForEachNear(sdf, reach, [&](int x, int y, V p) {
        const float d = sdf(p) * scale_;
        // Coverage is 0.5 on the outline and runs from 1 to 0 across the edge's width. With soft
        // 40, a pixel 10 outside gets 0.5 - 0.25 = 0.25. The reach above is half that width,
        // beyond which nothing is painted.
        const float cov = soft <= 1.0f ? Clamp01(0.5f - d) : Clamp01(0.5f - d / soft);
        if (cov <= 0) return;
        Rgba c = shade(p);
        c.a *= cov;
        Blend(x, y, c);
    });
}

void Picture::Outlined(const Sdf& sdf, Rgba fill, Rgba edge, float width) {
    // The grown shape goes down first and the fill covers its middle, so a translucent fill lets
    // the edge colour through. The width is in design units, not pixels.
    Fill(Grow(sdf, width), edge);
    Fill(sdf, fill);
}

void Picture::Erase(const Sdf& sdf) {
    ForEachNear(sdf, 0.5f, [&](int x, int y, V p) {
        const float cov = Clamp01(0.5f - sdf(p) * scale_);
        px_[Index(x, y)].a *= 1.0f - cov;
    });
}

void Picture::DropShadow(float offsetPx, float blurPx, float alpha) {
    std::vector<float> mask(px_.size());
    for (size_t i = 0; i < px_.size(); ++i)
        mask[i] = px_[i].a;
    // Each blur pass spreads the mask by r pixels, so two passes reach 2r. What falls outside the
    // picture is lost, so the margin has to leave room for it.
    const int r = std::max(1, static_cast<int>(blurPx));
    for (int pass = 0; pass < 2; ++pass) {
        BoxBlur(mask, r, true);
        BoxBlur(mask, r, false);
    }
    const int off = static_cast<int>(std::lround(offsetPx));
    std::vector<Rgba> out(px_.size());
    for (int y = 0; y < h_; ++y)
        for (int x = 0; x < w_; ++x) {
            // A positive offset moves the shadow down: with an offset of 4, row 10 reads mask row
            // 6.
            const int sy = y - off;
            const float a = sy >= 0 && sy < h_ ? mask[Index(x, sy)] * alpha : 0.0f;
            out[Index(x, y)] = Rgba{0.05f, 0.06f, 0.12f, a};
        }
    for (size_t i = 0; i < px_.size(); ++i) {
        const Rgba src = px_[i];
        Rgba& dst = out[i];
        BlendInto(dst, src);
    }
    px_ = std::move(out);
}

std::vector<std::uint8_t> Picture::Pixels() const {
    std::vector<Rgba> p = px_;
    for (int pass = 0; pass < 3; ++pass) {
        std::vector<Rgba> q = p;
        for (int y = 0; y < h_; ++y)
            for (int x = 0; x < w_; ++x) {
                if (p[Index(x, y)].a > 0.004f) continue;
                float r = 0, g = 0, b = 0, n = 0;
                for (int dy = -1; dy <= 1; ++dy)
                    for (int dx = -1; dx <= 1; ++dx) {
                        const int nx = x + dx;
                        const int ny = y + dy;
                        if (nx < 0 || ny < 0 || nx >= w_ || ny >= h_) continue;
                        const Rgba& s = p[Index(nx, ny)];
                        if (s.a <= 0.004f) continue;
                        r += s.r;
                        g += s.g;
                        b += s.b;
                        n += 1;
                    }
                // Only the colour is borrowed; alpha becomes 0 and the pixel stays invisible.
                // Without painted neighbours it keeps the colour it had.
                if (n > 0) q[Index(x, y)] = Rgba{r / n, g / n, b / n, 0.0f};
            }
        p = std::move(q);
    }
    std::vector<std::uint8_t> out(p.size() * 4);
    for (size_t i = 0; i < p.size(); ++i) {
        // Clamped before the cast, since a value above 255 would wrap round in a byte.
        out[i * 4 + 0] = static_cast<std::uint8_t>(std::lround(Clamp01(p[i].r) * 255));
        out[i * 4 + 1] = static_cast<std::uint8_t>(std::lround(Clamp01(p[i].g) * 255));
        out[i * 4 + 2] = static_cast<std::uint8_t>(std::lround(Clamp01(p[i].b) * 255));
        out[i * 4 + 3] = static_cast<std::uint8_t>(std::lround(Clamp01(p[i].a) * 255));
    }
    return out;
}

V Picture::Design(int x, int y) const {
    // The half pixel samples at the pixel's centre; with margin 8 and scale 2, pixel 8 maps to
    // 0.25.
    return {(static_cast<float>(x) + 0.5f - margin_) / scale_,
            (static_cast<float>(y) + 0.5f - margin_) / scale_};
}

size_t Picture::Index(int x, int y) const {
    return static_cast<size_t>(y) * static_cast<size_t>(w_) + static_cast<size_t>(x);
}

void Picture::BlendInto(Rgba& dst, const Rgba& src) {
    const float a = src.a + dst.a * (1.0f - src.a);
    if (a <= 0) {
        dst = Rgba{src.r, src.g, src.b, 0};
        return;
    }
    // Straight alpha needs colours weighted by alpha, then divided by the total. With both alphas
    // 0.5, a is 0.75 and k is 0.25, so the source counts for two thirds. The early return above
    // avoids dividing by 0.
    const float k = dst.a * (1.0f - src.a);
    dst = Rgba{(src.r * src.a + dst.r * k) / a, (src.g * src.a + dst.g * k) / a,
               (src.b * src.a + dst.b * k) / a, a};
}

void Picture::Blend(int x, int y, const Rgba& c) {
    BlendInto(px_[Index(x, y)], c);
}

void Picture::BoxBlur(std::vector<float>& m, int r, bool horizontal) const {
    std::vector<float> out(m.size());
    const int n = horizontal ? w_ : h_;
    const int lines = horizontal ? h_ : w_;
    for (int line = 0; line < lines; ++line) {
        auto at = [&](int i) -> float {
            // Positions beyond either end count as 0, so the mask fades towards the picture's
            // borders.
            i = std::clamp(i, -1, n);
            if (i < 0 || i >= n) return 0.0f;
            return horizontal ? m[Index(i, line)] : m[Index(line, i)];
        };
        float sum = 0;
        for (int i = -r; i <= r; ++i)
            sum += at(i);
        for (int i = 0; i < n; ++i) {
            (horizontal ? out[Index(i, line)] : out[Index(line, i)]) = sum / static_cast<float>(2 * r + 1);
            // Slides the window by one entry, so the cost per pixel does not depend on r. It still
            // needs the unblurred value at i - r, which is why results go to a separate buffer.
            sum += at(i + r + 1) - at(i - r);
        }
    }
    m = std::move(out);
}

} // namespace engine::paint
