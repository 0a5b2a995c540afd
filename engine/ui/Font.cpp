/*
 * Loads TrueType faces through stb_truetype and turns their glyphs into textured rectangles in the
 * shared UI atlas. Get picks a file by style and Load reads it once, keeping the result, good or
 * bad, in a process-wide cache under its path. The metric methods scale the font's own units to
 * the requested em size on each call, while GetGlyph rasterises a glyph on first use and keeps it
 * per code point and pixel size.
 */
#include "engine/ui/Font.h"

#include "engine/core/AssetPaths.h"
#include "engine/core/Debug.h"
#include "engine/ui/UIAtlas.h"

#include <stb_truetype.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <map>

namespace engine {

struct Font::Impl {
    // stb_truetype does not copy the file: info points into these bytes, so they must live
    // unchanged as long as it does.
    std::vector<unsigned char> data;
    stbtt_fontinfo info{};
    int ascent = 0;
    int descent = 0;
    int lineGap = 0;
    // Pixels per font unit: in a face with 2048 units per em, size 32 gives 1/64.
    float Scale(float size) const { return stbtt_ScaleForMappingEmToPixels(&info, size); }
};

namespace {

struct FontCache {
    std::map<std::string, std::unique_ptr<Font>> loaded; // null entries: files that failed
    std::string directory;
};

FontCache& Cache() {
    static FontCache c;
    return c;
}

std::string DefaultDirectory() {
    return AssetPaths::Fonts();
}

} // namespace

// Defined here because unique_ptr needs the complete Impl to destroy it.
Font::~Font() = default;

std::string Font::FontDirectory() {
    auto& c = Cache();
    if (c.directory.empty()) c.directory = DefaultDirectory();
    return c.directory;
}

void Font::SetFontDirectory(std::string dir) {
    Cache().directory = std::move(dir);
}

Font* Font::Get(FontStyle style) {
    const bool bold = style == FontStyle::Bold || style == FontStyle::BoldAndItalic;
    return Load(FontDirectory() + (bold ? "/DejaVuSans-Bold.ttf" : "/DejaVuSans.ttf"));
}

Font* Font::Load(const std::string& path) {
    auto& loaded = Cache().loaded;
    // A path that failed before returns null here, without another attempt to read the file.
    if (auto it = loaded.find(path); it != loaded.end()) return it->second.get();
    auto& slot = loaded[path]; // stays null when reading fails, so the error is written once
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        Debug::LogError("Font: cannot read font file '" + path + "' (" + std::strerror(errno) +
                        "); text in this font is not drawn");
        return nullptr;
    }
    auto impl = std::make_unique<Impl>();
    impl->data.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    // An empty file has no bytes to inspect, so it takes the same error path as data that is not a
    // font. Index 0 picks the first face of a font collection.
    const int offset = impl->data.empty() ? -1 : stbtt_GetFontOffsetForIndex(impl->data.data(), 0);
    if (offset < 0 || !stbtt_InitFont(&impl->info, impl->data.data(), offset)) {
        Debug::LogError("Font: '" + path + "' is not a TrueType font; text in this font is not drawn");
        return nullptr;
    }
    stbtt_GetFontVMetrics(&impl->info, &impl->ascent, &impl->descent, &impl->lineGap);
    // The constructor is private, which rules out make_unique.
    std::unique_ptr<Font> font(new Font());
    font->impl_ = std::move(impl);
    font->path_ = path;
    slot = std::move(font);
    return slot.get();
}

float Font::Ascent(float size) const {
    return static_cast<float>(impl_->ascent) * impl_->Scale(size);
}
float Font::Descent(float size) const {
    // The font stores its descent as a negative number below the baseline; the sign is turned to
    // give a positive distance.
    return -static_cast<float>(impl_->descent) * impl_->Scale(size);
}
float Font::LineHeight(float size) const {
    return static_cast<float>(impl_->ascent - impl_->descent + impl_->lineGap) * impl_->Scale(size);
}

float Font::Advance(int codepoint, float size) const {
    int advance = 0;
    int lsb = 0;
    stbtt_GetCodepointHMetrics(&impl_->info, codepoint, &advance, &lsb);
    return static_cast<float>(advance) * impl_->Scale(size);
}

float Font::Kerning(int a, int b, float size) const {
    return static_cast<float>(stbtt_GetCodepointKernAdvance(&impl_->info, a, b)) * impl_->Scale(size);
}

bool Font::HasGlyph(int codepoint) const {
    // Glyph index 0 stands for a missing glyph.
    return stbtt_FindGlyphIndex(&impl_->info, codepoint) != 0;
}

const Font::Glyph& Font::GetGlyph(int codepoint, int pixelSize) {
    pixelSize = std::clamp(pixelSize, 1, 256);
    // The clamp keeps the size within the low 10 bits, so it cannot run into the code point: code
    // point 65 at size 32 gives 65 * 1024 + 32 = 66592.
    const long long key = (static_cast<long long>(codepoint) << 10) | pixelSize;
    if (auto it = glyphs_.find(key); it != glyphs_.end()) return it->second;
    Glyph g;
    const float scale = impl_->Scale(static_cast<float>(pixelSize));
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    stbtt_GetCodepointBitmapBox(&impl_->info, codepoint, scale, scale, &x0, &y0, &x1, &y1);
    const int w = x1 - x0;
    const int h = y1 - y0;
    if (w > 0 && h > 0) {
        std::vector<unsigned char> alpha(static_cast<size_t>(w * h));
        stbtt_MakeCodepointBitmap(&impl_->info, alpha.data(), w, h, w, scale, scale, codepoint);
        const UIAtlas::Slot slot = UIAtlas::Allocate(w, h);
        if (slot) {
            // The colour stays white and the coverage goes into alpha, so the text takes its
            // colour from whatever is multiplied in.
            std::vector<std::uint8_t> rgba(static_cast<size_t>(w * h) * 4, 255);
            for (size_t i = 0; i < alpha.size(); ++i)
                rgba[i * 4 + 3] = alpha[i];
            UIAtlas::Write(slot, rgba.data());
            const float tw = static_cast<float>(slot.texture->width);
            const float th = static_cast<float>(slot.texture->height);
            g.texture = slot.texture;
            g.u0 = static_cast<float>(slot.x) / tw;
            g.v0 = static_cast<float>(slot.y) / th;
            g.u1 = static_cast<float>(slot.x + w) / tw;
            g.v1 = static_cast<float>(slot.y + h) / th;
        }
        g.width = w;
        g.height = h;
        g.offsetX = x0;
        g.offsetY = y0;
    }
    // Blank glyphs are stored too. References to unordered_map elements survive later insertions,
    // so the result stays valid as more glyphs are added.
    return glyphs_.emplace(key, g).first->second;
}

} // namespace engine
