#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

/// An RGBA8 image kept in memory (sprites, the font atlas); the renderer uploads it when it
/// first draws it and again whenever its revision changes.
class Texture {
public:
    Texture() = default;
    Texture(int w, int h)
        : width(w), height(h), rgba(static_cast<size_t>(w) * static_cast<size_t>(h) * 4, 0) {}

    /// Name for debugging.
    std::string name;
    /// Size in pixels.
    int width = 0;
    int height = 0;
    /// Pixels, row 0 at the top, 4 bytes each.
    std::vector<std::uint8_t> rgba;
    /// Grows whenever the pixels change.
    std::uint64_t revision = 0;
    /// Smooth (bilinear) sampling rather than nearest.
    bool smooth = true;

    /// Marks the pixels as changed.
    void Touch() { ++revision; }
};

} // namespace engine
