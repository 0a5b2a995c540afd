#pragma once

#include "engine/core/Result.h"
#include "engine/core/Types.h"
#include "engine/render/Texture.h"

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

/// One character of a font atlas, measured in ems (1 em = the font size).
struct Glyph {
    /// The character.
    std::uint32_t codepoint = 0;
    /// Texture coordinates of the glyph's top-left and bottom-right corners.
    Vector2 uvMin{0, 0}, uvMax{0, 0};
    /// Offset of the glyph's bottom-left corner from the pen on the baseline (y up).
    Vector2 offset{0, 0};
    /// Width and height of the glyph's quad.
    Vector2 size{0, 0};
    /// How far the pen moves after the glyph.
    float advance = 0;
};

/// A font turned into a texture of signed-distance glyphs (crisp at any size, with outlines): the
/// alpha channel holds the distance to the glyph's edge, 0.5 on the edge, higher inside.
class FontAtlas {
public:
    /// Bakes the printable ASCII and Latin-1 characters of a TrueType file; a failure names the file
    /// when it is missing or not a font.
    static Result<std::shared_ptr<FontAtlas>> Load(const std::string& path);
    /// The atlas of a font in assets/fonts (or a path), baked once and kept; nullptr when it cannot
    /// be loaded (the error is logged once per file).
    static FontAtlas* Get(const std::string& fileOrPath);
    /// Where a font file of the game's data lives (its "fonts" folder); a path with a '/' is kept as
    /// it is.
    static std::string FontPath(const std::string& fileOrPath);

    /// The glyph of a character ('?' for characters the atlas lacks; nullptr if even that is missing).
    const Glyph* Find(std::uint32_t codepoint) const;
    /// Extra pen movement between two characters.
    float Kerning(std::uint32_t left, std::uint32_t right) const;

    /// Distance from the baseline up to the top of the tallest glyphs.
    float ascent = 0;
    /// Distance from the baseline down to the bottom of the lowest glyphs (negative).
    float descent = 0;
    /// Distance between two baselines.
    float lineHeight = 1;
    /// Height of a capital letter.
    float capHeight = 0.7f;
    /// Distance in ems from the edge at which the stored distance reaches 0 (outside) or 1 (inside).
    float distanceRange = 0.1f;
    /// The glyph images.
    std::shared_ptr<Texture> texture;

private:
    std::unordered_map<std::uint32_t, Glyph> glyphs_;
    std::unordered_map<std::uint64_t, float> kerning_;
};

/// Decodes UTF-8 text into characters (bad bytes read as U+FFFD).
std::vector<std::uint32_t> DecodeUtf8(const std::string& text);

} // namespace engine
