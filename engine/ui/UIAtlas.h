#pragma once

#include "engine/render/Texture.h"

#include <cstdint>
#include <memory>

namespace engine {

/// Shared texture pages that hold every sprite and font glyph of the UI, so that the whole
/// interface draws from one or two textures. Pages are filled shelf by shelf and never shrink.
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
    /// Side of one page in pixels.
    static constexpr int kPageSize = 2048;
    /// Reserves a w×h place (with a transparent gutter round it); empty when it can never fit.
    static Slot Allocate(int width, int height);
    /// Copies RGBA pixels (row 0 at the top) into a slot and marks the page changed.
    static void Write(const Slot& slot, const std::uint8_t* rgba);
    /// The texture coordinates of a small opaque white area (for plain-coloured shapes).
    static const Slot& White();
};

} // namespace engine
