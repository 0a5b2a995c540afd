#pragma once

#include "engine/render/Texture.h"

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

/// Regular or bold (italic requests draw upright: the game ships no italic face).
enum class FontStyle { Normal, Bold, Italic, BoldAndItalic };

/// A TrueType face read with stb_truetype; glyphs are rasterised on demand, per pixel size, into
/// the shared UI atlas. Sizes are em sizes in local units.
class Font {
public:
    /// A rasterised glyph: where it sits in the atlas and how it is placed on the baseline.
    struct Glyph {
        std::shared_ptr<Texture> texture; ///< null for blank glyphs (space)
        float u0 = 0, v0 = 0, u1 = 0, v1 = 0;
        int width = 0;   ///< bitmap width in pixels
        int height = 0;  ///< bitmap height in pixels
        int offsetX = 0; ///< left of the bitmap from the pen, pixels
        int offsetY = 0; ///< top of the bitmap from the baseline, pixels, y down (negative above)
    };

    /// The game's face for a style (DejaVu Sans, or DejaVu Sans Bold); nullptr with one clear error
    /// line when the file cannot be read.
    static Font* Get(FontStyle style);
    /// A face from a file, cached by path; nullptr with one clear error line when it cannot be read.
    static Font* Load(const std::string& path);
    /// Folder the game's fonts are read from (the "fonts" folder of the game's data by default).
    static std::string FontDirectory();
    /// Changes the font folder (tests, installed builds); faces already read stay.
    static void SetFontDirectory(std::string dir);

    /// Distance from the baseline to the top of the tallest letters at an em size.
    float Ascent(float size) const;
    /// Distance from the baseline down to the lowest letters (positive) at an em size.
    float Descent(float size) const;
    /// Distance between two baselines at an em size.
    float LineHeight(float size) const;
    /// How far the pen moves after a code point at an em size.
    float Advance(int codepoint, float size) const;
    /// Kerning between two code points at an em size.
    float Kerning(int a, int b, float size) const;
    /// Whether the face has a drawing for the code point.
    bool HasGlyph(int codepoint) const;
    /// The glyph rasterised at a pixel em size (1..256).
    const Glyph& GetGlyph(int codepoint, int pixelSize);
    /// Path the face was read from.
    const std::string& path() const { return path_; }

    ~Font();
    /// Faces are shared, never copied.
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

private:
    Font() = default;
    struct Impl;
    std::unique_ptr<Impl> impl_;
    std::string path_;
    std::unordered_map<long long, Glyph> glyphs_;
};

} // namespace engine
