#pragma once

#include "engine/core/Types.h"

#include <cstdint>
#include <functional>
#include <vector>

// A small signed-distance painter for sprites drawn in code. Shapes are distance functions
// (negative inside) over a design space; painting turns the distance into antialiased coverage
// and blends straight-alpha colour over the picture.
namespace engine::paint {

/// A colour with straight (not premultiplied) alpha, each channel in [0, 1].
struct Rgba {
    float r = 1, g = 1, b = 1, a = 0;
};
/// A distance function: negative inside the shape, positive outside, in design units.
using Sdf = std::function<float(Vector2)>;

/// The colour 0xRRGGBB with the given alpha.
Rgba Hex(unsigned rgb, float a = 1.0f);
/// `v` clamped to [0, 1].
float Clamp01(float v);
/// `p` turned about `c` by `degrees`.
Vector2 Rot(Vector2 p, Vector2 c, float degrees);

/// A disc.
Sdf Circle(Vector2 c, float r);
/// A rectangle of half-size `half` with rounded corners, turned by `degrees`.
Sdf Box(Vector2 c, Vector2 half, float radius, float degrees = 0);
/// A line from `a` to `b`, `r` thick on each side, with round ends.
Sdf Segment(Vector2 a, Vector2 b, float r);
/// Segments through the points.
Sdf Polyline(std::vector<Vector2> pts, float r);
/// An ellipse with the given radii, turned by `degrees` (distance approximate).
Sdf Ellipse(Vector2 c, Vector2 radii, float degrees = 0);
/// A circle outline of the given thickness.
Sdf Ring(Vector2 c, float r, float thickness);
/// Exact distance to a polygon (any winding), rounded by `round`.
Sdf Polygon(std::vector<Vector2> v, float round = 0);
/// A star of `points` tips, first tip at `degrees`.
Sdf Star(Vector2 c, int points, float outer, float inner, float degrees = -90);
/// Inside any of the parts.
Sdf Union(std::vector<Sdf> parts);
/// Inside both.
Sdf Intersect(Sdf a, Sdf b);
/// Inside `a` but not `b`.
Sdf Subtract(Sdf a, Sdf b);
/// The shape grown outwards by `by`.
Sdf Grow(Sdf a, float by);
/// The half-plane above the line y (design space runs y down, so "below" means smaller y).
Sdf Below(float y);
/// The half-plane beyond the line y.
Sdf Above(float y);
/// The half-plane left of x.
Sdf LeftOf(float x);
/// The half-plane right of x.
Sdf RightOf(float x);

/// The size and design space of a picture to paint later: the arguments of Picture's constructor.
struct PictureSize {
    int width = 0;
    int height = 0;
    float designSize = 0;
    float margin = 0;
};

/// A picture of w×h pixels being painted; its design space maps `designSize` units onto the area
/// inside `margin` pixels (designSize 0: one unit per pixel).
class Picture {
public:
    Picture(int w, int h, float designSize = 0, float margin = 0);

    /// Width in pixels.
    int width() const { return w_; }
    /// Height in pixels.
    int height() const { return h_; }

    /// Paints a shape in one colour; `soft` widens the edge (in pixels) for blurred shapes.
    void Fill(const Sdf& sdf, Rgba c, float soft = 1.0f);
    /// Paints a shape with a colour that varies across it.
    void Paint(const Sdf& sdf, const std::function<Rgba(Vector2)>& shade, float soft = 1.0f);
    /// A shape with an outline of the given width round it.
    void Outlined(const Sdf& sdf, Rgba fill, Rgba edge, float width);
    /// Removes paint under a shape.
    void Erase(const Sdf& sdf);
    /// A soft shadow of everything painted so far, under it, offset downwards.
    void DropShadow(float offsetPx, float blurPx, float alpha);
    /// Straight-alpha RGBA8, rows top-down, with the colour of transparent pixels taken from their
    /// neighbours so that smooth sampling does not darken the edges.
    std::vector<std::uint8_t> Pixels() const;

private:
    template <typename F> void ForEachNear(const Sdf& sdf, float reach, F&& visit);
    Vector2 Design(int x, int y) const;
    size_t Index(int x, int y) const;
    static void BlendInto(Rgba& dst, const Rgba& src);
    void Blend(int x, int y, const Rgba& c);
    void BoxBlur(std::vector<float>& m, int r, bool horizontal) const;

    int w_;
    int h_;
    std::vector<Rgba> px_;
    float margin_;
    float scale_;
};

} // namespace engine::paint
