/*
 * Turns a TrueType file into one texture of distance-field glyphs plus their metrics, and looks
 * both up for text layout. Load reads the file, measures the font, renders a bitmap per available
 * character, packs the bitmaps into rows, copies them into the alpha channel and stores the
 * kerning pairs. Get wraps Load with a process-wide cache, so its callers share one atlas per
 * name. DecodeUtf8 supplies the code points that Find and Kerning take. Lengths leave Load in ems,
 * so a caller multiplies them by its font size.
 */
#include "engine/render/FontAtlas.h"

#include "engine/core/AssetPaths.h"
#include "engine/core/Debug.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <map>

#include <stb_truetype.h>

namespace engine {

namespace {

// Resolution at which glyphs are baked. Metrics are divided by it again, so changing it alters
// sharpness and atlas size but not the layout.
constexpr float kPixelsPerEm = 48.0f;
// Pixels of distance field around each outline. It also sets distanceRange: 6 / 48 = 0.125 em.
constexpr int kPadding = 6;
// Stored value on the outline. Load lets the value fall by 128 / 6, about 21.3, per pixel, so it
// reaches 0 just where the padding ends.
constexpr unsigned char kOnEdge = 128;
constexpr int kAtlasWidth = 1024;

std::vector<std::uint32_t> Charset() {
    std::vector<std::uint32_t> cps;
    for (std::uint32_t c = 32; c < 127; ++c)
        cps.push_back(c);
    // Starts at 160 because 127 to 159 are control characters without a shape.
    for (std::uint32_t c = 160; c < 256; ++c)
        cps.push_back(c);
    // Punctuation and symbols outside Latin-1. U+FFFD is included because DecodeUtf8 emits it for
    // bad bytes.
    for (std::uint32_t c : {0x2013u, 0x2014u, 0x2018u, 0x2019u, 0x201Cu, 0x201Du, 0x2022u, 0x2026u, 0x20ACu,
                            0x2192u, 0x2605u, 0x2665u, 0x2713u, 0xFFFDu})
        cps.push_back(c);
    return cps;
}

// The left character fills the high 32 bits, so the order counts: the pair (65, 86) has a
// different key from (86, 65).
std::uint64_t PairKey(std::uint32_t a, std::uint32_t b) {
    return (static_cast<std::uint64_t>(a) << 32) | b;
}

} // namespace

std::vector<std::uint32_t> DecodeUtf8(const std::string& text) {
    std::vector<std::uint32_t> out;
    const auto* s = reinterpret_cast<const unsigned char*>(text.data());
    const size_t n = text.size();
    size_t i = 0;
    while (i < n) {
        unsigned char c = s[i];
        size_t extra = 0;
        std::uint32_t cp = c;
        // The lead byte's top bits give the number of continuation bytes, and its low bits start
        // the code point. For C3 A9, C3 means one more byte and leaves 3; A9 adds 0x29, giving (3
        // << 6) | 0x29 = 0xE9.
        if (c >= 0x80) {
            if ((c >> 5) == 0x6) {
                extra = 1;
                cp = c & 0x1Fu;
            } else if ((c >> 4) == 0xE) {
                extra = 2;
                cp = c & 0x0Fu;
            } else if ((c >> 3) == 0x1E) {
                extra = 3;
                cp = c & 0x07u;
            } else {
                out.push_back(0xFFFD);
                ++i;
                continue;
            }
        }
        // The last continuation byte must lie inside the text, so a sequence cut off at the end
        // fails here before its bytes are read.
        bool ok = i + extra < n;
        for (size_t k = 1; ok && k <= extra; ++k) {
            if ((s[i + k] & 0xC0) != 0x80)
                ok = false;
            else
                cp = (cp << 6) | (s[i + k] & 0x3Fu);
        }
        if (!ok) {
            out.push_back(0xFFFD);
            // Skips just the lead byte, so a valid character that follows a broken sequence is
            // still decoded.
            ++i;
            continue;
        }
        out.push_back(cp);
        i += extra + 1;
    }
    return out;
}

std::string FontAtlas::FontPath(const std::string& fileOrPath) {
    if (fileOrPath.find('/') != std::string::npos) return fileOrPath;
    return AssetPaths::Fonts() + "/" + fileOrPath;
}

Result<std::shared_ptr<FontAtlas>> FontAtlas::Load(const std::string& path) {
    using Loaded = Result<std::shared_ptr<FontAtlas>>;
    std::ifstream in(path, std::ios::binary);
    if (!in) return Loaded::Fail("font file '" + path + "' cannot be read");
    std::vector<unsigned char> data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    stbtt_fontinfo info;
    // The font header takes 12 bytes, so shorter data is refused before stb_truetype looks at it.
    // The info struct keeps pointing into data, which must therefore live until the last stbtt
    // call below.
    if (data.size() < 12 || stbtt_GetFontOffsetForIndex(data.data(), 0) < 0 ||
        !stbtt_InitFont(&info, data.data(), stbtt_GetFontOffsetForIndex(data.data(), 0)))
        return Loaded::Fail("font file '" + path + "' is not a TrueType font");

    auto atlas = std::make_shared<FontAtlas>();
    // Converts font units to pixels; dividing by kPixelsPerEm then gives ems. With 2048 units per
    // em, an advance of 1024 becomes 24 pixels, or 0.5 em.
    const float scale = stbtt_ScaleForMappingEmToPixels(&info, kPixelsPerEm);
    int asc = 0, desc = 0, gap = 0;
    stbtt_GetFontVMetrics(&info, &asc, &desc, &gap);
    atlas->ascent = static_cast<float>(asc) * scale / kPixelsPerEm;
    atlas->descent = static_cast<float>(desc) * scale / kPixelsPerEm;
    atlas->lineHeight = static_cast<float>(asc - desc + gap) * scale / kPixelsPerEm;
    atlas->distanceRange = static_cast<float>(kPadding) / kPixelsPerEm;
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    // The top of 'H' serves as the capital height; a font without that letter keeps the default of
    // the field.
    if (stbtt_GetCodepointBox(&info, 'H', &x0, &y0, &x1, &y1))
        atlas->capHeight = static_cast<float>(y1) * scale / kPixelsPerEm;

    struct Bitmap {
        std::uint32_t cp;
        int w, h, xoff, yoff;
        unsigned char* pixels;
    };
    std::vector<Bitmap> bitmaps;
    const auto charset = Charset();
    for (std::uint32_t cp : charset) {
        // Index 0 means the font lacks the character. Leaving it out lets Find fall back to '?'.
        // The space is exempt, so that it has an entry with an advance.
        if (stbtt_FindGlyphIndex(&info, static_cast<int>(cp)) == 0 && cp != ' ') continue;
        Bitmap b{cp, 0, 0, 0, 0, nullptr};
        b.pixels =
            stbtt_GetCodepointSDF(&info, scale, static_cast<int>(cp), kPadding, kOnEdge,
                                  static_cast<float>(kOnEdge) / kPadding, &b.w, &b.h, &b.xoff, &b.yoff);
        int advance = 0, lsb = 0;
        stbtt_GetCodepointHMetrics(&info, static_cast<int>(cp), &advance, &lsb);
        Glyph g;
        g.codepoint = cp;
        g.advance = static_cast<float>(advance) * scale / kPixelsPerEm;
        // Stored even when there is no bitmap, as for a space: the quad stays empty but the pen
        // still moves.
        atlas->glyphs_[cp] = g;
        bitmaps.push_back(b);
    }

    // Shelf packing, one pixel of space between glyphs.
    int x = 1, y = 1, shelf = 0;
    std::map<std::uint32_t, std::pair<int, int>> placed;
    for (const Bitmap& b : bitmaps) {
        if (!b.pixels) continue;
        // Starts a new row when the glyph and its gap do not fit: at x = 1000 a 30 pixel wide
        // glyph would need 1031 of 1024. The next row begins below the tallest glyph of the
        // current one.
        if (x + b.w + 1 > kAtlasWidth) {
            x = 1;
            y += shelf + 1;
            shelf = 0;
        }
        placed[b.cp] = {x, y};
        x += b.w + 1;
        shelf = std::max(shelf, b.h);
    }
    int height = 1;
    // Rounds the used height up to a power of two: 300 rows give 512. It must be final before the
    // texture coordinates are divided by it.
    while (height < y + shelf + 1)
        height *= 2;

    atlas->texture = std::make_shared<Texture>(kAtlasWidth, height);
    atlas->texture->name = "font:" + path;
    auto& rgba = atlas->texture->rgba;
    // White colour channels leave the tint to the vertex colour; only alpha carries the distance.
    for (size_t i = 0; i < rgba.size(); i += 4)
        rgba[i] = rgba[i + 1] = rgba[i + 2] = 255;
    for (const Bitmap& b : bitmaps) {
        if (!b.pixels) continue;
        auto [px, py] = placed[b.cp];
        for (int row = 0; row < b.h; ++row)
            for (int col = 0; col < b.w; ++col)
                rgba[(static_cast<size_t>(py + row) * kAtlasWidth + static_cast<size_t>(px + col)) * 4 + 3] =
                    b.pixels[row * b.w + col];
        Glyph& g = atlas->glyphs_[b.cp];
        g.uvMin = Vector2(static_cast<float>(px) / kAtlasWidth,
                          static_cast<float>(py) / static_cast<float>(height));
        g.uvMax = Vector2(static_cast<float>(px + b.w) / kAtlasWidth,
                          static_cast<float>(py + b.h) / static_cast<float>(height));
        g.size = Vector2(static_cast<float>(b.w), static_cast<float>(b.h)) / kPixelsPerEm;
        // stb_truetype measures yoff downwards from the baseline to the bitmap's top, while offset
        // points up to its bottom. With yoff -40 and height 46 the bottom is 6 pixels below the
        // baseline: -6 / 48 = -0.125 em. Padding is included in both offset and size.
        g.offset = Vector2(static_cast<float>(b.xoff), -static_cast<float>(b.yoff + b.h)) / kPixelsPerEm;
        stbtt_FreeSDF(b.pixels, nullptr);
    }
    atlas->texture->Touch();

    // Kerning between the ASCII letters and digits that are commonly kerned.
    for (std::uint32_t a = 32; a < 127; ++a)
        for (std::uint32_t b = 32; b < 127; ++b) {
            int k = stbtt_GetCodepointKernAdvance(&info, static_cast<int>(a), static_cast<int>(b));
            // Tries 95 x 95 pairs but keeps only those that differ from zero, since Kerning
            // answers 0 for an absent pair.
            if (k != 0) atlas->kerning_[PairKey(a, b)] = static_cast<float>(k) * scale / kPixelsPerEm;
        }
    return Loaded::Ok(std::move(atlas));
}

FontAtlas* FontAtlas::Get(const std::string& fileOrPath) {
    // Keyed by the name as passed in, so a bare file name and its full path get separate entries.
    // Entries are not removed, which keeps the returned raw pointers valid while the program runs.
    static std::map<std::string, std::shared_ptr<FontAtlas>> cache; // nullptr entries remember failures
    auto it = cache.find(fileOrPath);
    if (it != cache.end()) return it->second.get();
    auto loaded = Load(FontPath(fileOrPath));
    if (!loaded) Debug::LogError("Text cannot be drawn: " + loaded.error());
    return (cache[fileOrPath] = loaded ? std::move(loaded.value()) : nullptr).get();
}

const Glyph* FontAtlas::Find(std::uint32_t codepoint) const {
    auto it = glyphs_.find(codepoint);
    if (it != glyphs_.end()) return &it->second;
    it = glyphs_.find('?');
    return it == glyphs_.end() ? nullptr : &it->second;
}

float FontAtlas::Kerning(std::uint32_t left, std::uint32_t right) const {
    auto it = kerning_.find(PairKey(left, right));
    return it == kerning_.end() ? 0.0f : it->second;
}

} // namespace engine
