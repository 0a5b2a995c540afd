/*
 * Turns a label's text into one rectangle per visible glyph. The decoded text is cut into lines at
 * newlines, the alignment settings place the block and each line, and a pen then walks along the
 * line emitting quads. Positions are worked out in ems and multiplied by fontSize only as a quad
 * is written. Enabling and disabling just put the label in the render list and take it out.
 */
#include "engine/render/TextLabel3D.h"

#include "engine/render/FontAtlas.h"
#include "engine/render/RenderList.h"

namespace engine {

std::vector<TextQuad> TextLabel3D::Layout() const {
    const FontAtlas* atlas = FontAtlas::Get(font);
    return atlas ? Layout(*atlas) : std::vector<TextQuad>{};
}

std::vector<TextQuad> TextLabel3D::Layout(const FontAtlas& atlas) const {
    std::vector<TextQuad> quads;
    const auto cps = DecodeUtf8(text_);

    // Lines and their widths first.
    std::vector<std::pair<size_t, size_t>> lines; // [begin, end) into cps
    size_t begin = 0;
    // The index runs one past the end so that the last line is closed too: "A\nBC" gives [0, 1)
    // and [2, 4). Empty text still gives one empty line, so the line count is at least 1.
    for (size_t i = 0; i <= cps.size(); ++i)
        if (i == cps.size() || cps[i] == '\n') {
            lines.emplace_back(begin, i);
            begin = i + 1;
        }
    auto lineWidth = [&](size_t b, size_t e) {
        float w = 0;
        for (size_t i = b; i < e; ++i) {
            if (const Glyph* g = atlas.Find(cps[i])) w += g->advance;
            if (i + 1 < e) w += atlas.Kerning(cps[i], cps[i + 1]);
        }
        return w;
    };

    const float n = static_cast<float>(lines.size());
    // Baseline of the first line, in ems, so that the block sits as asked.
    float firstBaseline = 0;
    switch (verticalAlignment) {
    case TextVerticalAlignment::Top:
        firstBaseline = -atlas.ascent;
        break;
    case TextVerticalAlignment::Middle:
        // With lineHeight 1.2, capHeight 0.7 and two lines this gives 0.25. The baselines are then
        // 0.25 and -0.95, and the capitals reach from 0.95 down to -0.95.
        firstBaseline = ((n - 1) * atlas.lineHeight - atlas.capHeight) * 0.5f;
        break;
    case TextVerticalAlignment::Bottom:
        // Puts the last baseline at -descent, however many lines stand above it.
        firstBaseline = (n - 1) * atlas.lineHeight - atlas.descent;
        break;
    }

    for (size_t l = 0; l < lines.size(); ++l) {
        auto [b, e] = lines[l];
        float w = lineWidth(b, e);
        float pen = alignment == TextAlignment::Left     ? 0.0f
                    : alignment == TextAlignment::Center ? -w * 0.5f
                                                         : -w;
        float baseline = firstBaseline - static_cast<float>(l) * atlas.lineHeight;
        for (size_t i = b; i < e; ++i) {
            const Glyph* g = atlas.Find(cps[i]);
            if (!g) continue;
            // A glyph without area gets no quad but still moves the pen.
            if (g->size.x > 0 && g->size.y > 0) {
                TextQuad q;
                q.min = (Vector2(pen, baseline) + g->offset) * fontSize;
                q.max = q.min + g->size * fontSize;
                q.uvTopLeft = g->uvMin;
                q.uvBottomRight = g->uvMax;
                quads.push_back(q);
            }
            pen += g->advance;
            if (i + 1 < e) pen += atlas.Kerning(cps[i], cps[i + 1]);
        }
    }
    return quads;
}

void TextLabel3D::OnEnable() {
    RenderList<TextLabel3D>::Add(this);
}
void TextLabel3D::OnDisable() {
    RenderList<TextLabel3D>::Remove(this);
}

} // namespace engine
