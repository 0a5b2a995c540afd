#pragma once

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Types.h"

#include <string>
#include <vector>

namespace engine {

class FontAtlas;

/// Where lines sit across the label's origin.
enum class TextAlignment { Left, Center, Right };
/// Where the block of lines sits up and down the label's origin.
enum class TextVerticalAlignment { Top, Middle, Bottom };

/// One glyph of a laid-out label: a rectangle in the label's local xy plane and its atlas corners.
struct TextQuad {
    /// Bottom-left corner (local units).
    Vector2 min{0, 0};
    /// Top-right corner (local units).
    Vector2 max{0, 0};
    /// Texture coordinates at the top-left corner.
    Vector2 uvTopLeft{0, 0};
    /// Texture coordinates at the bottom-right corner.
    Vector2 uvBottomRight{0, 0};
};

/// Text standing in the world (floor numbers on the building): drawn in the object's local xy
/// plane, readable from the camera's side (-z), scaled and turned with the transform.
class TextLabel3D : public Component {
public:
    /// Colour of the letters.
    Color color = Color(1, 1, 1, 1);
    /// Colour of the outline around the letters (alpha 0: no outline).
    Color outlineColor = Color(0.1f, 0.12f, 0.2f, 0.85f);
    /// Thickness of the outline in ems (at most about 0.12).
    float outlineWidth = 0.06f;
    /// Height of one em in local units.
    float fontSize = 1.0f;
    /// Line placement across the origin.
    TextAlignment alignment = TextAlignment::Center;
    /// Block placement up and down the origin (Middle centres the capital letters on it).
    TextVerticalAlignment verticalAlignment = TextVerticalAlignment::Middle;
    /// Font file in assets/fonts (or a path).
    std::string font = "DejaVuSans-Bold.ttf";

    /// The text shown.
    const std::string& text() const { return text_; }
    /// Changes the text shown.
    void SetText(std::string value) { text_ = std::move(value); }

    /// The glyph rectangles of the text in local units (empty when the font cannot be loaded).
    std::vector<TextQuad> Layout() const;
    /// The glyph rectangles of the text laid out with this atlas.
    std::vector<TextQuad> Layout(const FontAtlas& atlas) const;

    /// Joins the labels that are drawn.
    void OnEnable() override;
    /// Leaves the labels that are drawn.
    void OnDisable() override;

private:
    std::string text_;
};

} // namespace engine
