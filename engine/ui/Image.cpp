/*
 * Turns an image's settings into quads and triangles in a UIMesh, and reports the sizes the layout
 * code asks for. PopulateMesh drives the drawing: it picks a sprite, takes the element's
 * rectangle, may shrink it to the sprite's proportions, and then emits one quad, nine slices, a
 * cropped quad or a radial fan. The helpers mostly work in fractions of the rectangle, 0 to 1
 * across each side, so the position and the place in the sprite follow from the same point.
 */
#include "engine/ui/Image.h"

#include "engine/ui/SpriteLibrary.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace engine {

namespace {

constexpr float kPi = 3.14159265358979f;

// A point of the unit square [0,1]² on the ray from its centre at an angle (radians, y up).
Vector2 SquareEdgePoint(float angle) {
    // Dividing by the larger component stretches the direction until it touches the square. At 45°
    // both are about 0.707, so t is 0.707 and the point is (1, 1); at 0° it is (1, 0.5). The
    // larger component never drops below 0.707, so the division cannot hit zero.
    const Vector2 d{std::cos(angle), std::sin(angle)};
    const float t = 0.5f / std::max(std::abs(d.x), std::abs(d.y));
    return Vector2(0.5f, 0.5f) + d * t;
}

} // namespace

void Image::SetFillAmount(float amount) {
    fillAmount_ = std::clamp(amount, 0.0f, 1.0f);
}

void Image::SetNativeSize() {
    if (!sprite) return;
    RectTransform* rt = rectTransform();
    rt->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, sprite->size().x);
    rt->SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, sprite->size().y);
}

float Image::preferredWidth() const {
    if (!sprite) return 0;
    // Only the borders count, because the middle may shrink to nothing. Borders of 12 and 12
    // pixels at 2 pixels per unit give 12.
    if (type == Type::Sliced) return (sprite->border.x + sprite->border.z) / sprite->pixelsPerUnit;
    return sprite->size().x;
}

float Image::preferredHeight() const {
    if (!sprite) return 0;
    if (type == Type::Sliced) return (sprite->border.y + sprite->border.w) / sprite->pixelsPerUnit;
    return sprite->size().y;
}

namespace {

// A point of the rectangle (0..1 across each side) with its place in the sprite.
UIVertex Corner(const Sprite& s, const Rect& r, const Color& c, Vector2 frac) {
    return UIVertex{{r.x + frac.x * r.width, r.y + frac.y * r.height}, s.UV(frac), c};
}

// Shrinks the rectangle to the sprite's proportions, placed by the pivot.
void FitToAspect(Rect& r, const Sprite& s, Vector2 pivot) {
    // The caller has checked that all four sizes are above zero. A square sprite in a 200 by 100
    // rectangle gets width 100, and a pivot of 0.5 moves x by 50.
    const float spriteRatio = static_cast<float>(s.width) / static_cast<float>(s.height);
    const float rectRatio = r.width / r.height;
    if (rectRatio > spriteRatio) {
        const float w = r.height * spriteRatio;
        r.x += (r.width - w) * pivot.x;
        r.width = w;
    } else {
        const float h = r.width / spriteRatio;
        r.y += (r.height - h) * pivot.y;
        r.height = h;
    }
}

// Nine slices: the borders keep their size, the middle stretches (and may be left out).
void AddSliced(UIMesh& mesh, const Sprite& s, const Rect& r, const Color& c, float ppuMultiplier,
               bool fillCenter) {
    // The floor keeps a zero or negative multiplier from dividing by zero or turning the borders
    // inside out.
    const float ppu = s.pixelsPerUnit * std::max(1e-3f, ppuMultiplier);
    float bl = s.border.x / ppu, bb = s.border.y / ppu, br = s.border.z / ppu, bt = s.border.w / ppu;
    // Borders wider than the rectangle shrink together.
    if (bl + br > r.width && bl + br > 0) {
        // Borders of 30 and 10 in a width of 20 give k = 0.5, so they become 15 and 5 and the
        // middle column vanishes.
        const float k = r.width / (bl + br);
        bl *= k;
        br *= k;
    }
    if (bb + bt > r.height && bb + bt > 0) {
        const float k = r.height / (bb + bt);
        bb *= k;
        bt *= k;
    }
    const float xs[4] = {r.x, r.x + bl, r.xMax() - br, r.xMax()};
    const float ys[4] = {r.y, r.y + bb, r.yMax() - bt, r.yMax()};
    const float w = static_cast<float>(std::max(1, s.width));
    const float h = static_cast<float>(std::max(1, s.height));
    // Taken from the unscaled border, so a shrunken border still shows its whole strip of the
    // sprite.
    const float us[4] = {0, s.border.x / w, 1 - s.border.z / w, 1};
    const float vs[4] = {0, s.border.y / h, 1 - s.border.w / h, 1};
    for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 3; ++i) {
            if (i == 1 && j == 1 && !fillCenter) continue;
            // A missing border, or borders that use up the rectangle, leaves cells without area;
            // they add no quad.
            if (xs[i + 1] - xs[i] <= 0 || ys[j + 1] - ys[j] <= 0) continue;
            auto v = [&](int x, int y) { return UIVertex{{xs[x], ys[y]}, s.UV({us[x], vs[y]}), c}; };
            mesh.AddQuad(s.texture, v(i, j), v(i, j + 1), v(i + 1, j + 1), v(i + 1, j));
        }
}

// A fan from the centre over the swept angle, with a point at every corner crossed.
void AddRadialFill(UIMesh& mesh, const Sprite& s, const Rect& r, const Color& c, float f, int fillOrigin,
                   bool clockwise) {
    const float originAngles[4] = {-kPi / 2, 0, kPi / 2, kPi};
    const float start = originAngles[std::clamp(fillOrigin, 0, 3)];
    const float dir = clockwise ? -1.0f : 1.0f;
    const float sweep = f * 2 * kPi;
    std::vector<float> angles{start};
    // Corners sit at 45° + k·90°; collect those strictly inside the sweep, in order.
    for (int k = 0; k < 8; ++k) {
        // Eight steps cover two turns, so corners can repeat until the unique call below. Adding
        // 8π keeps the fmod argument positive for either direction. Half a clockwise turn from the
        // bottom keeps the corners at 0.25π and 0.75π, giving three triangles.
        const float corner = kPi / 4 + static_cast<float>(k) * kPi / 2;
        // Distance from the start to this corner along the sweep direction, in [0, 2π).
        float along = std::fmod((corner - start) * dir + 8 * kPi, 2 * kPi);
        if (along > 1e-5f && along < sweep - 1e-5f) angles.push_back(start + dir * along);
    }
    // The start stays first; multiplying by dir orders the rest along the sweep in both
    // directions.
    std::sort(angles.begin() + 1, angles.end(),
              [&](float a, float b) { return (a - start) * dir < (b - start) * dir; });
    angles.erase(
        std::unique(angles.begin(), angles.end(), [](float a, float b) { return std::abs(a - b) < 1e-5f; }),
        angles.end());
    angles.push_back(start + dir * sweep);
    const UIVertex centre = Corner(s, r, c, {0.5f, 0.5f});
    for (size_t i = 0; i + 1 < angles.size(); ++i) {
        const UIVertex a = Corner(s, r, c, SquareEdgePoint(angles[i]));
        const UIVertex b = Corner(s, r, c, SquareEdgePoint(angles[i + 1]));
        mesh.AddTriangle(s.texture, centre, a, b);
    }
}

} // namespace

void Image::PopulateMesh(UIMesh& mesh, float /*pixelScale*/) {
    // Without a sprite the white one stands in, so the colour alone shows.
    const Sprite* s = sprite ? sprite : SpriteLibrary::White();
    if (!s || !s->texture) return;
    Rect r = rectTransform()->rect();
    if (r.width <= 0 || r.height <= 0) return;
    const auto& tex = s->texture;
    const Color c = color;
    // Captures r by reference, since the rectangle may still be shrunk below and the corners must
    // follow.
    auto vertex = [&](Vector2 frac) { return Corner(*s, r, c, frac); };

    if (type != Type::Sliced && preserveAspect && sprite && s->width > 0 && s->height > 0)
        FitToAspect(r, *s, rectTransform()->pivot());

    // A full fill ends here, so the code below only sees fractions under 1 and a radial sweep
    // short of a full turn.
    if (type == Type::Simple || (type == Type::Filled && fillAmount_ >= 1.0f)) {
        mesh.AddQuad(tex, vertex({0, 0}), vertex({0, 1}), vertex({1, 1}), vertex({1, 0}));
        return;
    }
    if (type == Type::Sliced) {
        AddSliced(mesh, *s, r, c, pixelsPerUnitMultiplier, fillCenter);
        return;
    }

    // Filled.
    const float f = fillAmount_;
    if (f <= 0) return;
    if (fillMethod == FillMethod::Horizontal || fillMethod == FillMethod::Vertical) {
        // With f = 0.3 the range is 0 to 0.3, or 0.7 to 1 for origin 1. The sprite is cropped to
        // that range, not squeezed into it.
        float lo = 0, hi = f;
        if (fillOrigin == 1) {
            lo = 1 - f;
            hi = 1;
        }
        if (fillMethod == FillMethod::Horizontal)
            mesh.AddQuad(tex, vertex({lo, 0}), vertex({lo, 1}), vertex({hi, 1}), vertex({hi, 0}));
        else
            mesh.AddQuad(tex, vertex({0, lo}), vertex({0, hi}), vertex({1, hi}), vertex({1, lo}));
        return;
    }
    AddRadialFill(mesh, *s, r, c, f, fillOrigin, fillClockwise);
}

} // namespace engine
