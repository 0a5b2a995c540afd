#pragma once

#include <cstdint>
#include <functional>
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

    /// A region of a texture, with its pixels, to upload on its own.
    struct Patch {
        int x = 0;
        int y = 0;
        int width = 0;
        int height = 0;
        std::vector<std::uint8_t> rgba;
    };
    /// Regions changed since the last upload, for a texture that keeps no `rgba` of its own (see
    /// `fill`); the renderer uploads them into the texture it has and clears the list.
    std::vector<Patch> patches;
    /// For a texture drawn on demand, with no `rgba`: puts every region it holds into `patches`.
    /// A renderer that has no copy of it yet runs this, then uploads a clear texture and the
    /// patches, so the whole picture never sits in CPU memory.
    std::function<void(Texture&)> fill;
};

} // namespace engine
