#pragma once

#include "engine/ui/Sprite.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

namespace paint {
class Picture;
struct PictureSize;
} // namespace paint

/// Every UI sprite by name (also findable through NamedRegistry<Sprite> for data assets, once
/// registered). The engine's own shapes are drawn in code by LoadBuiltIns, which any lookup here
/// runs first: "white", "rounded_rect", "rounded_rect_small", "pill", "panel", "button",
/// "soft_shadow", "circle", "circle_soft", "ring", "gradient". The game adds its icons at start-up
/// (content/ui/GameIcons.cpp), painted with engine/ui/SpritePainter.h.
class SpriteLibrary {
public:
    /// The sprite with this name, nullptr when there is none.
    static const Sprite* Find(std::string_view name);
    /// Adds (or replaces) a sprite under its name and returns it.
    static const Sprite* Register(std::unique_ptr<Sprite> sprite);
    /// Puts a painted picture into the UI atlas as a sprite with nine-slice `border` (left, bottom,
    /// right, top pixels) and returns it; a sprite already registered under the name is kept and
    /// returned instead. nullptr when the atlas is full.
    static const Sprite* AddPicture(const std::string& name, const paint::Picture& picture,
                                    Vector4 border = {0, 0, 0, 0}, float pixelsPerUnit = 1.0f);
    /// Like AddPicture, but the picture is painted (by `draw`, on a blank picture of `size`) only
    /// when its pixels are first needed: when a renderer uploads the atlas or Pixels asks for them.
    /// Headless, a drawing is never painted; its sprite still has its size and border.
    static const Sprite* AddDrawing(const std::string& name, const paint::PictureSize& size,
                                    std::function<void(paint::Picture&)> draw, Vector4 border = {0, 0, 0, 0},
                                    float pixelsPerUnit = 1.0f);
    /// The pixels of a sprite's region (width × height RGBA8, row 0 at the top), painted when need
    /// be; empty when its texture holds none.
    static std::vector<std::uint8_t> Pixels(const Sprite& sprite);
    /// Names of every sprite, sorted.
    static std::vector<std::string> Names();
    /// Draws the built-in sprites (done once; later calls do nothing).
    static void LoadBuiltIns();
    /// A plain white sprite, for flat-coloured shapes.
    static const Sprite* White();
};

} // namespace engine
