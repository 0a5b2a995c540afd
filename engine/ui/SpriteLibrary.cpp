/*
 * Owns the sprites in one map by name and mirrors each into NamedRegistry as a raw pointer. A
 * sprite made from code first gets an atlas slot, then its pixels are either written at once from
 * a finished picture or left to a drawing callback, and last a Sprite is laid over the slot.
 * Lookups by name load the built-in shapes first; White() alone can answer without them. Returned
 * pointers belong to the library and last as long as their map entry.
 */
#include "engine/ui/SpriteLibrary.h"

#include "engine/core/NamedRegistry.h"
#include "engine/ui/SpritePainter.h"
#include "engine/ui/UIAtlas.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <vector>

namespace engine {

namespace {

using namespace paint;
using V = Vector2;

// ---- The library -----------------------------------------------------------------------------

struct Library {
    // The transparent comparison lets Find search with a string_view without building a string.
    // Holding sprites by unique_ptr keeps their addresses fixed while the map grows, which the raw
    // pointers handed out rely on.
    std::map<std::string, std::unique_ptr<Sprite>, std::less<>> sprites;
    bool builtIns = false;
};

Library& L() {
    // Built on first use, so a sprite can be added from another file's static initialiser whatever
    // the order of initialisation.
    static Library lib;
    return lib;
}

// The shared white block as a sprite (made once; the library takes it over when it loads).
std::unique_ptr<Sprite>& WhiteSprite() {
    // The lambda runs once. After Shapes moves the pointer out, this stays null, which is why
    // White() asks the map as soon as builtIns is set.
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

const Rgba kWhite = Hex(0xFFFFFF);

// ---- Shapes ----------------------------------------------------------------------------------

void Shapes() {
    L().sprites["white"] = std::move(WhiteSprite()); // same object as White() handed out before
    NamedRegistry<Sprite>::Register("white", L().sprites["white"].get());
    SpriteLibrary::AddDrawing("rounded_rect", {96, 96},
                              [](Picture& p) {
                                  // The box stops one pixel short of each side, leaving room for
                                  // the antialiased edge. The corners end at pixel 1 + 32 = 33,
                                  // inside the 36-pixel border, so slicing never stretches a
                                  // curve.
                                  p.Fill(Box({48, 48}, {47, 47}, 32), kWhite);
                              },
                              {36, 36, 36, 36});
    SpriteLibrary::AddDrawing("rounded_rect_small", {48, 48},
                              [](Picture& p) {
                                  p.Fill(Box({24, 24}, {23, 23}, 14), kWhite);
                              },
                              {18, 18, 18, 18});
    SpriteLibrary::AddDrawing("pill", {96, 64},
                              [](Picture& p) {
                                  // The radius equals the half-height, so both ends are half
                                  // circles. The borders leave 96 - 64 = 32 columns to stretch,
                                  // but no rows, as 32 + 32 takes up the full height.
                                  p.Fill(Box({48, 32}, {47, 31}, 31), kWhite);
                              },
                              {32, 32, 32, 32});
    // A card face: a faint top-to-bottom shade and a light rim at the top.
    SpriteLibrary::AddDrawing("panel", {112, 112},
                              [](Picture& p) {
                                  p.Paint(Box({56, 56}, {55, 55}, 36), [](V q) {
                                      const float t = q.y / 112.0f;
                                      const float v = 1.0f - 0.07f * t;
                                      return Rgba{v, v, v, 1};
                                  });
                              },
                              {40, 40, 40, 40});
    // A button: a face over a darker lip at the bottom and a soft highlight at the top.
    SpriteLibrary::AddDrawing(
        "button", {96, 104},
        [](Picture& p) {
            // The lip spans y 9 to 103 and the face painted over it 1 to 95, so 8 pixels of lip
            // stay visible. The lip has to be painted first.
            p.Fill(Box({48, 56}, {47, 47}, 28), Hex(0xB8B8B8));
            p.Paint(Box({48, 48}, {47, 47}, 28), [](V q) {
                const float t = q.y / 96.0f;
                const float v = 1.0f - 0.1f * t;
                return Rgba{v, v, v, 1};
            });
            // The box starts at y 8 and Below(24) cuts it off, leaving a strip 16 pixels high with
            // rounded upper corners.
            p.Fill(Intersect(Box({48, 30}, {40, 22}, 20), Below(24)), Rgba{1, 1, 1, 0.35f});
        },
        {32, 32, 32, 40});
    // A blurred rounded rectangle, drawn larger than the panel it sits under.
    SpriteLibrary::AddDrawing("soft_shadow", {160, 160},
                              [](Picture& p) {
                                  // A softness of 40 spreads the edge 20 pixels to either side of
                                  // the box. The box covers 40 to 120, so the shadow fades out at
                                  // 20 and 140, well within the picture.
                                  p.Fill(Box({80, 80}, {40, 40}, 24), Rgba{0, 0, 0, 1}, 40.0f);
                              },
                              {72, 72, 72, 72});
    SpriteLibrary::AddDrawing("circle", {128, 128}, [](Picture& p) { p.Fill(Circle({64, 64}, 63), kWhite); });
    SpriteLibrary::AddDrawing("circle_soft", {128, 128}, [](Picture& p) {
        p.Paint(Circle({64, 64}, 64), [](V q) {
            // The squared falloff gives an alpha of 0.25 halfway out and reaches 0 at the rim, so
            // the circle's own edge does not show.
            const float r = Clamp01(glm::length(q - V(64, 64)) / 64.0f);
            return Rgba{1, 1, 1, (1 - r) * (1 - r)};
        });
    });
    SpriteLibrary::AddDrawing("ring", {128, 128}, [](Picture& p) { p.Fill(Ring({64, 64}, 55, 16), kWhite); });
    SpriteLibrary::AddDrawing("gradient", {8, 64}, [](Picture& p) {
        // Alpha falls from opaque at the top to clear at the bottom. The box touches the picture's
        // sides, yet the outermost pixel centres lie half a pixel inside and get full coverage.
        p.Paint(Box({4, 32}, {4, 32}, 0), [](V q) { return Rgba{1, 1, 1, 1.0f - Clamp01(q.y / 64.0f)}; });
    });
}

} // namespace

namespace {

// A sprite over a slot; a sprite registered under the name first wins.
const Sprite* Keep(const std::string& name, const UIAtlas::Slot& slot, Vector4 border, float ppu) {
    auto& sprites = L().sprites;
    // For a name already taken, the new border and scale are ignored along with the slot; Register
    // is the call that replaces.
    if (auto it = sprites.find(name); it != sprites.end()) return it->second.get();
    auto s = std::make_unique<Sprite>();
    s->name = name;
    s->texture = slot.texture;
    s->x = slot.x;
    s->y = slot.y;
    s->width = slot.width;
    s->height = slot.height;
    s->border = border;
    s->pixelsPerUnit = ppu;
    Sprite* raw = s.get();
    NamedRegistry<Sprite>::Register(name, raw);
    sprites[name] = std::move(s);
    return raw;
}

} // namespace

const Sprite* SpriteLibrary::AddPicture(const std::string& name, const paint::Picture& pic, Vector4 border,
                                        float ppu) {
    const UIAtlas::Slot slot = UIAtlas::Allocate(pic.width(), pic.height());
    if (!slot) return nullptr;
    // Converted right away, so painting done on the picture after this call does not reach the
    // sprite.
    const auto px = pic.Pixels();
    UIAtlas::Write(slot, px.data());
    return Keep(name, slot, border, ppu);
}

const Sprite* SpriteLibrary::AddDrawing(const std::string& name, const paint::PictureSize& size,
                                        std::function<void(paint::Picture&)> draw, Vector4 border,
                                        float ppu) {
    const UIAtlas::Slot slot = UIAtlas::Allocate(size.width, size.height);
    if (!slot) return nullptr;
    // The closure holds its own copies of size and draw because it may run long after this call
    // returns. A draw callback must therefore not capture the caller's locals by reference.
    UIAtlas::Draw(slot, [size, draw = std::move(draw)] {
        Picture p(size.width, size.height, size.designSize, size.margin);
        if (draw) draw(p);
        return p.Pixels();
    });
    return Keep(name, slot, border, ppu);
}

std::vector<std::uint8_t> SpriteLibrary::Pixels(const Sprite& sprite) {
    if (!sprite.texture || sprite.width <= 0 || sprite.height <= 0) return {};
    std::vector<std::uint8_t> px =
        UIAtlas::Read({sprite.texture, sprite.x, sprite.y, sprite.width, sprite.height});
    if (!px.empty()) return px;
    // A texture of its own (not an atlas page): its region.
    const Texture& t = *sprite.texture;
    // The whole region must lie inside the texture, and the texture must hold four bytes for each
    // of its pixels; a 64×64 texture needs 16384. One that keeps no pixels in memory gives an
    // empty result.
    if (sprite.x < 0 || sprite.y < 0 || sprite.x + sprite.width > t.width ||
        sprite.y + sprite.height > t.height ||
        t.rgba.size() < static_cast<size_t>(t.width) * static_cast<size_t>(t.height) * 4)
        return {};
    px.resize(static_cast<size_t>(sprite.width) * static_cast<size_t>(sprite.height) * 4);
    // Rows of the region are not adjacent in a wider texture, so they are copied one at a time. In
    // a texture 256 wide, a region at (10, 2) starts at byte (2 * 256 + 10) * 4 = 2088.
    for (int row = 0; row < sprite.height; ++row)
        std::copy_n(&t.rgba[(static_cast<size_t>(sprite.y + row) * static_cast<size_t>(t.width) +
                             static_cast<size_t>(sprite.x)) *
                            4],
                    static_cast<size_t>(sprite.width) * 4,
                    &px[static_cast<size_t>(row) * static_cast<size_t>(sprite.width) * 4]);
    return px;
}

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
    // Replacing an entry destroys the sprite it held, so pointers to the old one must not be used
    // afterwards.
    L().sprites[raw->name] = std::move(sprite);
    return raw;
}

std::vector<std::string> SpriteLibrary::Names() {
    LoadBuiltIns();
    std::vector<std::string> out;
    // The map iterates in key order, which is what makes the result sorted.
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
    // Set before the shapes are added, so that a lookup made meanwhile returns here instead of
    // starting the load again.
    lib.builtIns = true;
    Shapes();
}

} // namespace engine
