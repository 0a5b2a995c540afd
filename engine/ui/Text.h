#pragma once

#include "engine/ui/Font.h"
#include "engine/ui/Graphic.h"

#include <string>
#include <string_view>
#include <vector>

namespace engine {

/// Where text sits in its rectangle.
enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

/// What happens to lines wider than the rectangle.
enum class HorizontalWrapMode {
    /// Break lines between words (or inside a word longer than the line).
    Wrap,
    /// Let lines run past the edge.
    Overflow
};

/// What happens to lines below the rectangle.
enum class VerticalWrapMode {
    /// Drop lines that do not fit (the first line always shows).
    Truncate,
    /// Let lines run past the edge.
    Overflow
};

/// One laid-out character.
struct TextGlyphPlacement {
    /// Unicode code point.
    int codepoint = 0;
    /// Face it is drawn with.
    Font* font = nullptr;
    /// Em size in local units.
    float size = 0;
    /// Pen position on the baseline, local space (relative to the pivot).
    Vector2 pen{0, 0};
    /// Final colour.
    Color color{1, 1, 1, 1};
};

/// Text laid out in a rectangle.
struct TextLayoutResult {
    /// Every visible character in reading order.
    std::vector<TextGlyphPlacement> glyphs;
    /// The text of each shown line (without tags and without the space a line was broken at).
    std::vector<std::string> lines;
    /// Widest line and total height, in local units.
    Vector2 size{0, 0};
    /// Em size used (differs from fontSize under best fit).
    float fontSizeUsed = 0;
    /// A face could not be read, so nothing is drawn.
    bool fontMissing = false;
};

/// A text label in DejaVu Sans, with alignment, wrapping, best fit and rich-text tags
/// (<color=...>, <b>, <i>, <size=...>).
class Text : public Graphic, public ILayoutElement {
public:
    /// The text as written (tags included).
    const std::string& text() const { return text_; }
    /// Replaces the text.
    void SetText(std::string_view value) { text_ = std::string(value); }

    /// Em size in local units.
    float fontSize = 40;
    /// Regular or bold face.
    FontStyle fontStyle = FontStyle::Normal;
    /// Where the text sits in the rectangle.
    TextAnchor alignment = TextAnchor::UpperLeft;
    /// What happens to lines wider than the rectangle.
    HorizontalWrapMode horizontalOverflow = HorizontalWrapMode::Wrap;
    /// What happens to lines below the rectangle.
    VerticalWrapMode verticalOverflow = VerticalWrapMode::Truncate;
    /// Whether tags are read (otherwise shown as written).
    bool supportRichText = true;
    /// Multiplier of the distance between lines.
    float lineSpacing = 1.0f;
    /// Shrinks (or grows) the size to the largest that fits the rectangle.
    bool resizeTextForBestFit = false;
    /// Smallest size best fit may use.
    float resizeTextMinSize = 10;
    /// Largest size best fit may use.
    float resizeTextMaxSize = 40;

    /// The text laid out in the current rectangle (cached until something changes).
    const TextLayoutResult& Layout();
    /// Lays the text out in a rectangle of the given size (no caching).
    TextLayoutResult LayoutIn(Vector2 size, bool wrap) const;

    /// One quad per visible character, rasterised at its size on screen.
    void PopulateMesh(UIMesh& mesh, float pixelScale) override;

    /// Layout sizes: the unwrapped width, and the height at the current width.
    float minWidth() const override { return 0; }
    float preferredWidth() const override;
    float flexibleWidth() const override { return -1; }
    float minHeight() const override { return 0; }
    float preferredHeight() const override;
    float flexibleHeight() const override { return -1; }

private:
    // What a layout of the text depends on besides the text itself (compared first, without a copy).
    struct Key {
        float fontSize = 0, lineSpacing = 0, minSize = 0, maxSize = 0;
        int style = 0, alignment = 0, hwrap = 0, vwrap = 0;
        bool rich = false, bestFit = false;
        Vector2 rectSize{0, 0}, pivot{0, 0};
        Color color;
        bool operator==(const Key&) const = default;
    };
    Key CurrentKey() const;

    std::string text_;
    Key cachedKey_;
    std::string cachedText_;
    bool hasCache_ = false;
    TextLayoutResult cached_;
    mutable Key measuredKey_;
    mutable std::string measuredText_;
    mutable bool hasMeasure_ = false;
    mutable float measuredWidth_ = 0;
    mutable float measuredHeight_ = 0;
};

} // namespace engine
