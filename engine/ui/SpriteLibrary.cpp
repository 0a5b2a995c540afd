#include "engine/ui/SpriteLibrary.h"

#include "engine/core/NamedRegistry.h"
#include "engine/ui/UIAtlas.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <vector>

namespace engine {

namespace {

// ---- A small signed-distance painter ---------------------------------------------------------
// Shapes are distance functions (negative inside) over a design space; painting turns the distance
// into antialiased coverage and blends straight-alpha colour over the picture.

using V = Vector2;
using Sdf = std::function<float(V)>;

struct Rgba {
    float r = 1, g = 1, b = 1, a = 0;
};

Rgba Hex(unsigned rgb, float a = 1.0f) {
    return {static_cast<float>((rgb >> 16) & 255) / 255.0f, static_cast<float>((rgb >> 8) & 255) / 255.0f,
            static_cast<float>(rgb & 255) / 255.0f, a};
}

float Clamp01(float v) {
    return std::clamp(v, 0.0f, 1.0f);
}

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
Sdf Box(V c, V half, float radius, float degrees = 0) {
    return [=](V p) {
        if (degrees != 0) p = Rot(p, c, -degrees);
        const V q = glm::abs(p - c) - half + V(radius);
        return glm::length(glm::max(q, V(0))) + std::min(std::max(q.x, q.y), 0.0f) - radius;
    };
}
Sdf Segment(V a, V b, float r) {
    return [=](V p) {
        const V pa = p - a;
        const V ba = b - a;
        const float h = Clamp01(glm::dot(pa, ba) / std::max(1e-6f, glm::dot(ba, ba)));
        return glm::length(pa - ba * h) - r;
    };
}
Sdf Polyline(std::vector<V> pts, float r) {
    return [=](V p) {
        float d = 1e9f;
        for (size_t i = 0; i + 1 < pts.size(); ++i)
            d = std::min(d, Segment(pts[i], pts[i + 1], r)(p));
        return d;
    };
}
Sdf Ellipse(V c, V radii, float degrees = 0) {
    return [=](V p) {
        if (degrees != 0) p = Rot(p, c, -degrees);
        const V q = (p - c) / radii;
        return (glm::length(q) - 1.0f) * std::min(radii.x, radii.y);
    };
}
Sdf Ring(V c, float r, float thickness) {
    return [=](V p) { return std::abs(glm::length(p - c) - r) - thickness * 0.5f; };
}
// Exact distance to a polygon (any winding), rounded by `round`.
Sdf Polygon(std::vector<V> v, float round = 0) {
    return [=](V p) {
        float d = glm::dot(p - v[0], p - v[0]);
        float s = 1.0f;
        for (size_t i = 0, j = v.size() - 1; i < v.size(); j = i, ++i) {
            const V e = v[j] - v[i];
            const V w = p - v[i];
            const V b = w - e * Clamp01(glm::dot(w, e) / glm::dot(e, e));
            d = std::min(d, glm::dot(b, b));
            const bool c1 = p.y >= v[i].y;
            const bool c2 = p.y < v[j].y;
            const bool c3 = e.x * w.y > e.y * w.x;
            if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) s = -s;
        }
        return s * std::sqrt(d) - round;
    };
}
Sdf Star(V c, int points, float outer, float inner, float degrees = -90) {
    std::vector<V> v;
    for (int i = 0; i < points * 2; ++i) {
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
    return [=](V p) { return std::max(a(p), b(p)); };
}
Sdf Subtract(Sdf a, Sdf b) {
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

class Picture {
public:
    // A picture of w×h pixels whose design space maps `designSize` units onto the area inside `margin`.
    Picture(int w, int h, float designSize = 0, float margin = 0)
        : w_(w), h_(h), px_(static_cast<size_t>(w * h)), margin_(margin),
          scale_(designSize > 0 ? (static_cast<float>(w) - 2 * margin) / designSize : 1.0f) {}

    int width() const { return w_; }
    int height() const { return h_; }

    // Paints a shape in one colour; `soft` widens the edge (in pixels) for blurred shapes.
    void Fill(const Sdf& sdf, Rgba c, float soft = 1.0f) {
        Paint(
            sdf, [c](V) { return c; }, soft);
    }
    // Paints a shape with a colour that varies across it.
    void Paint(const Sdf& sdf, const std::function<Rgba(V)>& shade, float soft = 1.0f) {
        const float reach = std::max(1.0f, soft) * 0.5f;
        ForEachNear(sdf, reach, [&](int x, int y, V p) {
            const float d = sdf(p) * scale_;
            const float cov = soft <= 1.0f ? Clamp01(0.5f - d) : Clamp01(0.5f - d / soft);
            if (cov <= 0) return;
            Rgba c = shade(p);
            c.a *= cov;
            Blend(x, y, c);
        });
    }
    // A shape with an outline of the given width round it.
    void Outlined(const Sdf& sdf, Rgba fill, Rgba edge, float width) {
        Fill(Grow(sdf, width), edge);
        Fill(sdf, fill);
    }
    // Removes paint under a shape.
    void Erase(const Sdf& sdf) {
        ForEachNear(sdf, 0.5f, [&](int x, int y, V p) {
            const float cov = Clamp01(0.5f - sdf(p) * scale_);
            px_[Index(x, y)].a *= 1.0f - cov;
        });
    }
    // A soft shadow of everything painted so far, under it, offset downwards.
    void DropShadow(float offsetPx, float blurPx, float alpha) {
        std::vector<float> mask(px_.size());
        for (size_t i = 0; i < px_.size(); ++i)
            mask[i] = px_[i].a;
        const int r = std::max(1, static_cast<int>(blurPx));
        for (int pass = 0; pass < 2; ++pass) {
            BoxBlur(mask, r, true);
            BoxBlur(mask, r, false);
        }
        const int off = static_cast<int>(std::lround(offsetPx));
        std::vector<Rgba> out(px_.size());
        for (int y = 0; y < h_; ++y)
            for (int x = 0; x < w_; ++x) {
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
    // Straight-alpha RGBA8, with the colour of transparent pixels taken from their neighbours so
    // that smooth sampling does not darken the edges.
    std::vector<std::uint8_t> Pixels() const {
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
                    if (n > 0) q[Index(x, y)] = Rgba{r / n, g / n, b / n, 0.0f};
                }
            p = std::move(q);
        }
        std::vector<std::uint8_t> out(p.size() * 4);
        for (size_t i = 0; i < p.size(); ++i) {
            out[i * 4 + 0] = static_cast<std::uint8_t>(std::lround(Clamp01(p[i].r) * 255));
            out[i * 4 + 1] = static_cast<std::uint8_t>(std::lround(Clamp01(p[i].g) * 255));
            out[i * 4 + 2] = static_cast<std::uint8_t>(std::lround(Clamp01(p[i].b) * 255));
            out[i * 4 + 3] = static_cast<std::uint8_t>(std::lround(Clamp01(p[i].a) * 255));
        }
        return out;
    }

private:
    // Visits the pixels that may lie within `reach` pixels of the shape, skipping 8×8 blocks whose
    // centre is far outside (with room for distance functions that overstate the distance a little).
    template <typename F> void ForEachNear(const Sdf& sdf, float reach, F&& visit) {
        constexpr int kBlock = 8;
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
    V Design(int x, int y) const {
        return {(static_cast<float>(x) + 0.5f - margin_) / scale_,
                (static_cast<float>(y) + 0.5f - margin_) / scale_};
    }
    size_t Index(int x, int y) const {
        return static_cast<size_t>(y) * static_cast<size_t>(w_) + static_cast<size_t>(x);
    }
    static void BlendInto(Rgba& dst, const Rgba& src) {
        const float a = src.a + dst.a * (1.0f - src.a);
        if (a <= 0) {
            dst = Rgba{src.r, src.g, src.b, 0};
            return;
        }
        const float k = dst.a * (1.0f - src.a);
        dst = Rgba{(src.r * src.a + dst.r * k) / a, (src.g * src.a + dst.g * k) / a,
                   (src.b * src.a + dst.b * k) / a, a};
    }
    void Blend(int x, int y, const Rgba& c) { BlendInto(px_[Index(x, y)], c); }
    void BoxBlur(std::vector<float>& m, int r, bool horizontal) const {
        std::vector<float> out(m.size());
        const int n = horizontal ? w_ : h_;
        const int lines = horizontal ? h_ : w_;
        for (int line = 0; line < lines; ++line) {
            auto at = [&](int i) -> float {
                i = std::clamp(i, -1, n);
                if (i < 0 || i >= n) return 0.0f;
                return horizontal ? m[Index(i, line)] : m[Index(line, i)];
            };
            float sum = 0;
            for (int i = -r; i <= r; ++i)
                sum += at(i);
            for (int i = 0; i < n; ++i) {
                (horizontal ? out[Index(i, line)] : out[Index(line, i)]) =
                    sum / static_cast<float>(2 * r + 1);
                sum += at(i + r + 1) - at(i - r);
            }
        }
        m = std::move(out);
    }

    int w_;
    int h_;
    std::vector<Rgba> px_;
    float margin_;
    float scale_;
};

// ---- The library -----------------------------------------------------------------------------

struct Library {
    std::map<std::string, std::unique_ptr<Sprite>, std::less<>> sprites;
    bool builtIns = false;
};

Library& L() {
    static Library lib;
    return lib;
}

// The shared white block as a sprite (made once; the library takes it over when it loads).
std::unique_ptr<Sprite>& WhiteSprite() {
    static std::unique_ptr<Sprite> white = [] {
        const UIAtlas::Slot& w = UIAtlas::White();
        auto s = std::make_unique<Sprite>();
        s->name = "white";
        s->texture = w.texture;
        s->x = w.x;
        s->y = w.y;
        s->width = w.width;
        s->height = w.height;
        return s;
    }();
    return white;
}

void Add(const std::string& name, const Picture& pic, Vector4 border = {0, 0, 0, 0}, float ppu = 1.0f) {
    const UIAtlas::Slot slot = UIAtlas::Allocate(pic.width(), pic.height());
    if (!slot) return;
    const auto px = pic.Pixels();
    UIAtlas::Write(slot, px.data());
    auto s = std::make_unique<Sprite>();
    s->name = name;
    s->texture = slot.texture;
    s->x = slot.x;
    s->y = slot.y;
    s->width = slot.width;
    s->height = slot.height;
    s->border = border;
    s->pixelsPerUnit = ppu;
    auto& sprites = L().sprites;
    if (sprites.count(name)) return; // a sprite the game registered under this name first wins
    NamedRegistry<Sprite>::Register(name, s.get());
    sprites[name] = std::move(s);
}

// Palette.
const Rgba kWhite = Hex(0xFFFFFF);
const Rgba kInk = Hex(0x2B2D42);
const Rgba kGold = Hex(0xFFC83A);
const Rgba kGoldDark = Hex(0xC9870F);
const Rgba kGoldLight = Hex(0xFFE890);
const Rgba kRed = Hex(0xFF4D5E);
const Rgba kRedDark = Hex(0xB3193A);
const Rgba kSkin = Hex(0xF5B98A);
const Rgba kSkinDark = Hex(0x9C5B36);
const Rgba kSteel = Hex(0xD9E1EA);
const Rgba kSteelMid = Hex(0x8D99AE);
const Rgba kSteelDark = Hex(0x3A4150);
const Rgba kBrown = Hex(0xB8702F);
const Rgba kBrownDark = Hex(0x5E3515);
const Rgba kBlue = Hex(0x3D7BF5);
const Rgba kBlueDark = Hex(0x1E3F8A);
const Rgba kGreen = Hex(0x5DB34A);
const Rgba kGreenDark = Hex(0x2F5E27);
const Rgba kPurple = Hex(0x8E5CFF);
const Rgba kPurpleDark = Hex(0x4B2A9E);

constexpr int kIcon = 128;
constexpr float kIconMargin = 8;

Picture Icon() {
    return Picture(kIcon, kIcon, 100.0f, kIconMargin);
}

void FinishIcon(const std::string& name, Picture& p) {
    p.DropShadow(3.0f, 3.0f, 0.35f);
    Add(name, p);
}

// ---- Shapes ----------------------------------------------------------------------------------

void Shapes() {
    L().sprites["white"] = std::move(WhiteSprite()); // same object as White() handed out before
    NamedRegistry<Sprite>::Register("white", L().sprites["white"].get());
    {
        Picture p(96, 96);
        p.Fill(Box({48, 48}, {47, 47}, 32), kWhite);
        Add("rounded_rect", p, {36, 36, 36, 36});
    }
    {
        Picture p(48, 48);
        p.Fill(Box({24, 24}, {23, 23}, 14), kWhite);
        Add("rounded_rect_small", p, {18, 18, 18, 18});
    }
    {
        Picture p(96, 64);
        p.Fill(Box({48, 32}, {47, 31}, 31), kWhite);
        Add("pill", p, {32, 32, 32, 32});
    }
    {
        // A card face: a faint top-to-bottom shade and a light rim at the top.
        Picture p(112, 112);
        p.Paint(Box({56, 56}, {55, 55}, 36), [](V q) {
            const float t = q.y / 112.0f;
            const float v = 1.0f - 0.07f * t;
            return Rgba{v, v, v, 1};
        });
        Add("panel", p, {40, 40, 40, 40});
    }
    {
        // A button: a face over a darker lip at the bottom and a soft highlight at the top.
        Picture p(96, 104);
        p.Fill(Box({48, 56}, {47, 47}, 28), Hex(0xB8B8B8));
        p.Paint(Box({48, 48}, {47, 47}, 28), [](V q) {
            const float t = q.y / 96.0f;
            const float v = 1.0f - 0.1f * t;
            return Rgba{v, v, v, 1};
        });
        p.Fill(Intersect(Box({48, 30}, {40, 22}, 20), Below(24)), Rgba{1, 1, 1, 0.35f});
        Add("button", p, {32, 32, 32, 40});
    }
    {
        // A blurred rounded rectangle, drawn larger than the panel it sits under.
        Picture p(160, 160);
        p.Fill(Box({80, 80}, {40, 40}, 24), Rgba{0, 0, 0, 1}, 40.0f);
        Add("soft_shadow", p, {72, 72, 72, 72});
    }
    {
        Picture p(128, 128);
        p.Fill(Circle({64, 64}, 63), kWhite);
        Add("circle", p);
    }
    {
        Picture p(128, 128);
        p.Paint(Circle({64, 64}, 64), [](V q) {
            const float r = Clamp01(glm::length(q - V(64, 64)) / 64.0f);
            return Rgba{1, 1, 1, (1 - r) * (1 - r)};
        });
        Add("circle_soft", p);
    }
    {
        Picture p(128, 128);
        p.Fill(Ring({64, 64}, 55, 16), kWhite);
        Add("ring", p);
    }
    {
        Picture p(8, 64);
        p.Paint(Box({4, 32}, {4, 32}, 0), [](V q) { return Rgba{1, 1, 1, 1.0f - Clamp01(q.y / 64.0f)}; });
        Add("gradient", p);
    }
}

// ---- Icons (design space 100×100, y down) ----------------------------------------------------

void ResourceIcons() {
    {
        Picture p = Icon();
        p.Outlined(Circle({50, 50}, 42), kGold, kGoldDark, 5);
        p.Fill(Ring({50, 50}, 31, 4), Hex(0xE3A623));
        p.Fill(Star({50, 51}, 5, 17, 7.5f), kGoldLight);
        p.Fill(Intersect(Ring({50, 50}, 37, 3.5f), Union({Below(38), LeftOf(30)})), Rgba{1, 1, 1, 0.65f});
        FinishIcon("coin", p);
    }
    {
        Picture p = Icon();
        const Sdf bone = Union({Segment({58, 42}, {80, 20}, 7), Circle({87, 21}, 8), Circle({79, 13}, 8)});
        p.Outlined(bone, Hex(0xF3E9D2), Hex(0x9C8B6A), 3.5f);
        const Sdf meat = Ellipse({40, 60}, {32, 25}, -40);
        p.Outlined(meat, Hex(0xD2553F), Hex(0x7A2E1E), 4.5f);
        p.Fill(Ellipse({32, 52}, {14, 7}, -40), Hex(0xF08A6A, 0.9f));
        FinishIcon("meat", p);
    }
    {
        Picture p = Icon();
        const Sdf star = Grow(Star({50, 54}, 5, 42, 19), 2.5f);
        p.Outlined(star, Hex(0xFFD23F), Hex(0xD98A00), 4.5f);
        p.Fill(Grow(Star({50, 54}, 5, 24, 11), 1), Hex(0xFFE88A));
        p.Fill(Circle({42, 40}, 4.5f), Rgba{1, 1, 1, 0.8f});
        FinishIcon("star", p);
    }
    {
        Picture p = Icon();
        const Sdf heart =
            Union({Circle({32, 38}, 21), Circle({68, 38}, 21), Polygon({{13, 46}, {87, 46}, {50, 88}}, 2)});
        p.Outlined(heart, kRed, kRedDark, 4.5f);
        p.Fill(Ellipse({30, 32}, {8, 5}, -30), Rgba{1, 1, 1, 0.65f});
        FinishIcon("heart", p);
    }
    {
        Picture p = Icon();
        const Sdf chest = Union({Box({50, 40}, {37, 14}, 9), Box({50, 67}, {37, 20}, 4)});
        p.Outlined(chest, kBrown, kBrownDark, 4);
        p.Fill(Intersect(Union({Box({28, 54}, {4.5f, 35}, 1), Box({72, 54}, {4.5f, 35}, 1)}), chest), kGold);
        p.Fill(Segment({13, 53}, {87, 53}, 2), kBrownDark);
        p.Outlined(Box({50, 56}, {8, 10}, 2), kGold, kBrownDark, 2.5f);
        p.Fill(Circle({50, 55}, 2.5f), kBrownDark);
        FinishIcon("chest", p);
    }
    {
        Picture p = Icon();
        const Sdf page = Box({50, 56}, {37, 33}, 8);
        p.Outlined(page, kWhite, Hex(0x5C677D), 3.5f);
        p.Fill(Intersect(Box({50, 34}, {37, 12}, 0), page), kRed);
        p.Fill(Union({Segment({33, 14}, {33, 30}, 4), Segment({67, 14}, {67, 30}, 4)}), Hex(0x5C677D));
        for (int row = 0; row < 2; ++row)
            for (int col = 0; col < 3; ++col)
                p.Fill(Box({32.0f + 18.0f * static_cast<float>(col), 58.0f + 16.0f * static_cast<float>(row)},
                           {6, 5.5f}, 2),
                       row == 1 && col == 2 ? kRed : Hex(0xC5CCD6));
        FinishIcon("calendar", p);
    }
    {
        Picture p = Icon();
        const Sdf handles = Union(
            {Intersect(Ring({22, 32}, 11, 6), LeftOf(30)), Intersect(Ring({78, 32}, 11, 6), RightOf(70))});
        const Sdf cup = Intersect(Circle({50, 20}, 31), Above(16));
        const Sdf body = Union({cup, handles, Box({50, 62}, {5, 9}, 0), Box({50, 78}, {19, 6}, 3),
                                Box({50, 88}, {25, 4.5f}, 2)});
        p.Fill(Grow(body, 4), kGoldDark);
        p.Fill(body, kGold);
        p.Fill(Box({50, 88}, {25, 4.5f}, 2), Hex(0xE3A623));
        p.Fill(Segment({38, 24}, {38, 38}, 3), kGoldLight);
        p.Fill(Grow(Star({50, 32}, 5, 10, 4.5f), 0.5f), kGoldLight);
        FinishIcon("trophy", p);
    }
    {
        Picture p = Icon();
        p.Outlined(Circle({50, 50}, 41), kPurple, kPurpleDark, 4.5f);
        p.Fill(
            Union({Polyline({{31, 52}, {50, 33}, {69, 52}}, 6), Polyline({{31, 72}, {50, 53}, {69, 72}}, 6)}),
            kWhite);
        FinishIcon("talent", p);
    }
}

void MoveIcons() {
    {
        Picture p = Icon();
        const Sdf hand =
            Union({Box({50, 62}, {28, 24}, 12), Box({29, 36}, {7.5f, 11}, 7), Box({43, 34}, {7.5f, 12}, 7),
                   Box({57, 34}, {7.5f, 12}, 7), Box({71, 36}, {7.5f, 11}, 7)});
        p.Outlined(hand, kSkin, kSkinDark, 4);
        p.Fill(Union({Segment({36, 30}, {36, 44}, 1.3f), Segment({50, 28}, {50, 44}, 1.3f),
                      Segment({64, 30}, {64, 44}, 1.3f)}),
               Hex(0xC47B4E));
        p.Outlined(Box({42, 58}, {18, 7}, 7, -12), kSkin, kSkinDark, 3);
        FinishIcon("fist", p);
    }
    {
        Picture p = Icon();
        // A raised knee: thigh forward from the hip, shin hanging down to a shoe.
        const Sdf leg =
            Union({Segment({18, 30}, {54, 46}, 12), Segment({54, 46}, {44, 80}, 10), Circle({55, 45}, 13)});
        p.Outlined(leg, kBlue, kBlueDark, 4);
        p.Outlined(Box({38, 86}, {14, 7}, 6), kRed, kRedDark, 3.5f);
        p.Fill(Circle({53, 40}, 5), Hex(0x8FB4FF));
        p.Fill(Union({Segment({74, 28}, {84, 21}, 2.8f), Segment({77, 42}, {90, 42}, 2.8f),
                      Segment({74, 56}, {84, 63}, 2.8f)}),
               kGold);
        FinishIcon("knee", p);
    }
    {
        Picture p = Icon();
        const Sdf leg = Union({Segment({16, 76}, {44, 56}, 10), Segment({44, 56}, {74, 42}, 9)});
        p.Outlined(leg, kBlue, kBlueDark, 4);
        p.Outlined(Box({82, 40}, {11, 8}, 6, -22), kRed, kRedDark, 3.5f);
        p.Fill(Union({Segment({8, 38}, {28, 38}, 2.8f), Segment({4, 52}, {22, 52}, 2.8f),
                      Segment({14, 26}, {32, 26}, 2.8f)}),
               kSteelMid);
        FinishIcon("kick", p);
    }
    {
        Picture p = Icon();
        const Sdf gun = Union({Box({54, 36}, {36, 9.5f}, 3), Box({28, 60}, {9.5f, 19}, 4, 14),
                               Intersect(Ring({50, 51}, 9, 4.5f), Above(45))});
        p.Outlined(gun, Hex(0x4A5060), Hex(0x1F2430), 4);
        p.Fill(Box({56, 31}, {30, 2}, 1), kSteelMid);
        FinishIcon("gun", p);
    }
    {
        Picture p = Icon();
        const Sdf metal =
            Union({Box({60, 36}, {36, 5}, 2.5f), Box({58, 46}, {28, 4}, 2), Box({30, 42}, {10, 9}, 3)});
        const Sdf wood =
            Union({Box({68, 47}, {10, 6.5f}, 3), Polygon({{22, 37}, {22, 52}, {6, 66}, {3, 55}}, 1.5f)});
        p.Fill(Grow(Union({metal, wood}), 4), Hex(0x1F2430));
        p.Fill(metal, Hex(0x4A5060));
        p.Fill(wood, Hex(0x8B5A2B));
        p.Fill(Box({60, 33}, {32, 1.5f}, 1), kSteelMid);
        FinishIcon("shotgun", p);
    }
    {
        Picture p = Icon();
        const Sdf body = Ellipse({48, 60}, {26, 30});
        p.Outlined(body, kGreen, kGreenDark, 4);
        p.Fill(Intersect(Union({Segment({20, 52}, {76, 52}, 1.6f), Segment({20, 67}, {76, 67}, 1.6f),
                                Segment({48, 28}, {48, 92}, 1.6f)}),
                         body),
               kGreenDark);
        p.Fill(Ellipse({38, 48}, {6, 9}, 20), Rgba{1, 1, 1, 0.35f});
        p.Outlined(Union({Box({48, 28}, {10, 6}, 2), Segment({56, 24}, {72, 44}, 3.5f)}), kSteelMid,
                   kSteelDark, 3);
        p.Outlined(Ring({68, 16}, 8, 3.5f), kSteel, kSteelDark, 2);
        FinishIcon("grenade", p);
    }
    {
        Picture p = Icon();
        p.Outlined(Polyline({{16, 86}, {9, 79}, {14, 71}, {7, 64}}, 2.2f), Hex(0xC08A4A), kBrownDark, 2);
        p.Outlined(Segment({16, 86}, {72, 30}, 3.5f), kSteelMid, kSteelDark, 2.5f);
        const Sdf head =
            Union({Polygon({{91, 9}, {80, 36}, {64, 20}}, 1), Polygon({{66, 34}, {58, 46}, {72, 38}}, 0.5f),
                   Polygon({{46, 24}, {54, 16}, {58, 30}}, 0.5f)});
        p.Outlined(head, kSteel, kSteelDark, 3);
        FinishIcon("harpoon", p);
    }
    {
        Picture p = Icon();
        const Sdf star = Subtract(Grow(Star({50, 50}, 4, 45, 13, -45), 1.5f), Circle({50, 50}, 7));
        p.Outlined(star, kSteel, kSteelDark, 3.5f);
        p.Fill(Intersect(star, Below(50)), Rgba{1, 1, 1, 0.35f});
        FinishIcon("blades", p);
    }
    {
        Picture p = Icon();
        auto up = [](Sdf s) { return [s](V q) { return s(Rot(q, {50, 50}, -45)); }; };
        p.Fill(up(Ellipse({50, 88}, {8, 13})), Hex(0xFF9F1C));
        p.Fill(up(Ellipse({50, 86}, {4, 8})), Hex(0xFFE066));
        const Sdf fins = up(
            Union({Polygon({{39, 62}, {28, 80}, {39, 76}}, 1), Polygon({{61, 62}, {72, 80}, {61, 76}}, 1)}));
        p.Outlined(fins, kRed, kRedDark, 3);
        p.Outlined(up(Box({50, 54}, {11, 24}, 9)), kSteel, kSteelDark, 3.5f);
        p.Outlined(up(Polygon({{39.5f, 34}, {60.5f, 34}, {50, 12}}, 2)), kRed, kRedDark, 3);
        p.Fill(up(Circle({50, 48}, 5)), kBlue);
        FinishIcon("rocket", p);
    }
    {
        Picture p = Icon();
        const Sdf glove = Union({Circle({54, 44}, 30), Circle({27, 55}, 12), Box({46, 58}, {26, 14}, 10)});
        p.Outlined(glove, kRed, kRedDark, 4);
        p.Outlined(Box({52, 80}, {22, 10}, 4), Hex(0xF1F1F1), Hex(0x7A7F8C), 3.5f);
        p.Fill(Ellipse({46, 30}, {11, 6}, -15), Rgba{1, 1, 1, 0.5f});
        FinishIcon("glove", p);
    }
}

void InterfaceIcons() {
    {
        Picture p = Icon();
        const Sdf shackle = Union({Intersect(Ring({50, 38}, 17, 8), Below(42)),
                                   Segment({33, 38}, {33, 52}, 4), Segment({67, 38}, {67, 52}, 4)});
        p.Outlined(shackle, Hex(0xAEB8C6), Hex(0x4A5366), 3);
        p.Outlined(Box({50, 66}, {30, 23}, 7), kGold, kGoldDark, 4);
        p.Fill(Union({Circle({50, 61}, 6), Box({50, 71}, {2.5f, 7}, 1.5f)}), Hex(0x6B4A0A));
        FinishIcon("lock", p);
    }
    {
        Picture p = Icon();
        std::vector<Sdf> parts{Circle({50, 50}, 31)};
        for (int k = 0; k < 8; ++k) {
            const float angle = 45.0f * static_cast<float>(k);
            parts.push_back([angle](V q) { return Box({50, 14}, {8, 10}, 3)(Rot(q, {50, 50}, -angle)); });
        }
        p.Fill(Subtract(Union(parts), Circle({50, 50}, 13)), kWhite);
        FinishIcon("gear", p);
    }
    const Sdf speaker = Polygon({{16, 40}, {31, 40}, {50, 23}, {50, 77}, {31, 60}, {16, 60}}, 3);
    const Sdf wedge = [](V q) { return std::max(58.0f - q.x, std::abs(q.y - 50.0f) - (q.x - 50.0f) * 1.1f); };
    {
        Picture p = Icon();
        p.Fill(Union({speaker, Intersect(Ring({50, 50}, 17, 6.5f), wedge),
                      Intersect(Ring({50, 50}, 31, 6.5f), wedge)}),
               kWhite);
        FinishIcon("sound_on", p);
    }
    {
        Picture p = Icon();
        p.Fill(Union({speaker, Segment({62, 38}, {84, 62}, 5), Segment({84, 38}, {62, 62}, 5)}), kWhite);
        FinishIcon("sound_off", p);
    }
    const Sdf music = Union({Ellipse({33, 73}, {12, 8.5f}, -20), Ellipse({69, 65}, {12, 8.5f}, -20),
                             Segment({43, 71}, {43, 24}, 3.8f), Segment({79, 63}, {79, 16}, 3.8f),
                             Polygon({{41, 20}, {81, 12}, {81, 26}, {41, 34}})});
    {
        Picture p = Icon();
        p.Fill(music, kWhite);
        FinishIcon("music", p);
    }
    {
        Picture p = Icon();
        p.Fill(music, kWhite);
        p.Erase(Segment({14, 14}, {86, 86}, 9));
        p.Fill(Segment({16, 16}, {84, 84}, 4.5f), kWhite);
        FinishIcon("music_off", p);
    }
    const Sdf phone = Union({[](V q) {
                                 return std::abs(Box({50, 50}, {16, 29}, 7)(q)) - 3.0f;
                             },
                             Circle({50, 70}, 3)});
    const Sdf shakes = Union({Polyline({{25, 30}, {18, 38}, {25, 46}, {18, 54}, {25, 62}, {18, 70}}, 2.8f),
                              Polyline({{75, 30}, {82, 38}, {75, 46}, {82, 54}, {75, 62}, {82, 70}}, 2.8f)});
    {
        Picture p = Icon();
        p.Fill(Union({phone, shakes}), kWhite);
        FinishIcon("vibrate", p);
    }
    {
        Picture p = Icon();
        p.Fill(Union({phone, shakes}), kWhite);
        p.Erase(Segment({14, 14}, {86, 86}, 9));
        p.Fill(Segment({16, 16}, {84, 84}, 4.5f), kWhite);
        FinishIcon("vibrate_off", p);
    }
    {
        Picture p = Icon();
        p.Fill(Polygon({{36, 27}, {36, 73}, {74, 50}}, 7), kWhite);
        FinishIcon("play", p);
    }
    {
        Picture p = Icon();
        p.Fill(Union({Segment({27, 27}, {73, 73}, 7.5f), Segment({73, 27}, {27, 73}, 7.5f)}), kWhite);
        FinishIcon("close", p);
    }
    {
        Picture p = Icon();
        p.Fill(Polyline({{38, 22}, {66, 50}, {38, 78}}, 7.5f), kWhite);
        FinishIcon("arrow_right", p);
    }
    {
        Picture p = Icon();
        p.Fill(Polyline({{62, 22}, {34, 50}, {62, 78}}, 7.5f), kWhite);
        FinishIcon("arrow_left", p);
    }
    {
        Picture p = Icon();
        p.Fill(Polyline({{22, 52}, {41, 71}, {79, 31}}, 7.5f), kWhite);
        FinishIcon("check", p);
    }
}

} // namespace

const Sprite* SpriteLibrary::Find(std::string_view name) {
    LoadBuiltIns();
    auto& sprites = L().sprites;
    auto it = sprites.find(name);
    return it == sprites.end() ? nullptr : it->second.get();
}

const Sprite* SpriteLibrary::Register(std::unique_ptr<Sprite> sprite) {
    if (!sprite) return nullptr;
    Sprite* raw = sprite.get();
    NamedRegistry<Sprite>::Register(raw->name, raw);
    L().sprites[raw->name] = std::move(sprite);
    return raw;
}

std::vector<std::string> SpriteLibrary::Names() {
    LoadBuiltIns();
    std::vector<std::string> out;
    for (const auto& [name, s] : L().sprites)
        out.push_back(name);
    return out;
}

const Sprite* SpriteLibrary::White() {
    // Flat shapes need no icons: hand out the block without drawing the whole library.
    if (!L().builtIns) return WhiteSprite().get();
    return Find("white");
}

void SpriteLibrary::LoadBuiltIns() {
    Library& lib = L();
    if (lib.builtIns) return;
    lib.builtIns = true;
    Shapes();
    ResourceIcons();
    MoveIcons();
    InterfaceIcons();
}

} // namespace engine
