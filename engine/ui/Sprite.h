#pragma once

#include "engine/core/Types.h"
#include "engine/render/Texture.h"

#include <memory>
#include <string>

namespace engine {

/// A region of a texture used as a UI picture, with an optional border that stays unstretched
/// when the picture is drawn sliced (rounded panels, pills).
class Sprite {
public:
    /// Name data assets refer to it by.
    std::string name;
    /// The texture holding the pixels (shared with other sprites).
    std::shared_ptr<Texture> texture;
    /// Left edge of the region in texture pixels.
    int x = 0;
    /// Top edge of the region in texture pixels (row 0 is the top of the texture).
    int y = 0;
    /// Width of the region in texture pixels.
    int width = 0;
    /// Height of the region in texture pixels.
    int height = 0;
    /// Unstretched border in texture pixels: left, bottom, right, top.
    Vector4 border{0, 0, 0, 0};
    /// Texture pixels per UI unit (2 for pictures drawn at double resolution).
    float pixelsPerUnit = 1.0f;

    /// Natural size in UI units.
    Vector2 size() const {
        return Vector2(static_cast<float>(width), static_cast<float>(height)) / pixelsPerUnit;
    }
    /// Texture coordinate of a point given as a fraction of the region (0,0 lower-left, 1,1 upper-right).
    Vector2 UV(Vector2 fraction) const {
        if (!texture || texture->width == 0 || texture->height == 0) return fraction;
        const float u = (static_cast<float>(x) + fraction.x * static_cast<float>(width)) /
                        static_cast<float>(texture->width);
        const float v = (static_cast<float>(y) + (1.0f - fraction.y) * static_cast<float>(height)) /
                        static_cast<float>(texture->height);
        return {u, v};
    }
};

} // namespace engine
