#pragma once

#include "engine/render/Texture.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace engine {

/// Shared texture pages that hold every sprite and font glyph of the UI, so that the whole
/// interface draws from one or two textures. Pages are filled shelf by shelf and never shrink.
///
/// A page keeps no pixels of its own until a renderer uploads it: what is written or drawn into
/// it is recorded, painted for the first upload (ahead of it, see PaintAhead, or then), and the
/// pixels are freed again once they are on the GPU. Without a renderer (headless) a page never holds
/// pixels and a drawing is never painted; Read paints one slot on its own when someone asks.
class UIAtlas {
public:
    /// A place on a page.
    struct Slot {
        std::shared_ptr<Texture> texture;
        int x = 0;
        int y = 0;
        int width = 0;
        int height = 0;
        explicit operator bool() const { return texture != nullptr; }
    };
    /// Paints a slot: returns width × height RGBA8 pixels, row 0 at the top.
    using Painter = std::function<std::vector<std::uint8_t>()>;
    /// Size of one page in pixels: wide shelves, and half as tall as wide, since the menu's sprites
    /// and glyphs fill less than a quarter of a square page (a second page opens when one is full).
    static constexpr int kPageWidth = 2048;
    static constexpr int kPageHeight = 1024;
    /// Reserves a w×h place (with a transparent gutter round it); empty when it can never fit.
    static Slot Allocate(int width, int height);
    /// Copies RGBA pixels (row 0 at the top) into a slot and marks the page changed.
    static void Write(const Slot& slot, const std::uint8_t* rgba);
    /// Puts a drawing into a slot, painted only when the page's pixels are needed (its first
    /// upload, or Read); a painter that returns the wrong number of pixels leaves the slot clear.
    static void Draw(const Slot& slot, Painter painter);
    /// The pixels of a slot (width × height RGBA8, row 0 at the top), painting it when need be;
    /// empty when the slot holds nothing written or drawn.
    static std::vector<std::uint8_t> Read(const Slot& slot);
    /// Starts painting every drawing of the pages not yet uploaded on a few threads of their own,
    /// for a renderer that will soon upload them: the game goes on meanwhile (opening its window),
    /// and the first upload takes what was painted (a slot filled again since is painted anew).
    static void PaintAhead();
    /// The texture coordinates of a small opaque white area (for plain-coloured shapes).
    static const Slot& White();
};

} // namespace engine
