/*
 * Turns a label's string into positioned glyphs and then into textured quads. Text is split into
 * styled characters, broken into measured lines, given line heights and placed around the pivot;
 * LayoutIn runs these steps once, or repeatedly when best fit searches for a size. Layout caches
 * the result for the current rectangle and PopulateMesh draws from it, while the preferred sizes
 * keep a separate cache of their own. Both caches are checked against a key of the layout settings
 * plus the text, so fields can be changed directly without notifying anyone.
 */
#include "engine/ui/Text.h"

#include "engine/ui/RichText.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// Decodes UTF-8, replacing malformed bytes with U+FFFD.
std::vector<int> DecodeUtf8(std::string_view s) {
    std::vector<int> out;
    for (size_t i = 0; i < s.size();) {
        const auto c = static_cast<unsigned char>(s[i]);
        // These defaults stand for a byte that starts no sequence, or whose sequence would run
        // past the end of the string; the length of 1 keeps the loop advancing.
        int cp = 0xFFFD;
        int len = 1;
        if (c < 0x80) {
            cp = c;
        } else if ((c >> 5) == 6 && i + 1 < s.size()) {
            // The lead byte gives the high bits and each following byte six more: C3 A9 becomes (3
            // << 6) | 0x29 = 0xE9.
            cp = ((c & 0x1F) << 6) | (static_cast<unsigned char>(s[i + 1]) & 0x3F);
            len = 2;
        } else if ((c >> 4) == 14 && i + 2 < s.size()) {
            cp = ((c & 0x0F) << 12) | ((static_cast<unsigned char>(s[i + 1]) & 0x3F) << 6) |
                 (static_cast<unsigned char>(s[i + 2]) & 0x3F);
            len = 3;
        } else if ((c >> 3) == 30 && i + 3 < s.size()) {
            cp = ((c & 0x07) << 18) | ((static_cast<unsigned char>(s[i + 1]) & 0x3F) << 12) |
                 ((static_cast<unsigned char>(s[i + 2]) & 0x3F) << 6) |
                 (static_cast<unsigned char>(s[i + 3]) & 0x3F);
            len = 4;
        }
        out.push_back(cp);
        i += static_cast<size_t>(len);
    }
    return out;
}

void AppendUtf8(std::string& out, int cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

struct StyledChar {
    int cp = 0;
    // Not null in anything Style returns, so the later steps use it without a check.
    Font* font = nullptr;
    float size = 0;
    Color color;
    // Stays 0 until BreakLines measures the line; Width is meaningless before that.
    float advance = 0; // including kerning against the previous character of the line
};

bool IsSpace(int cp) {
    return cp == ' ' || cp == '\t';
}

struct Line {
    std::vector<StyledChar> chars;
    float Width() const {
        float w = 0;
        size_t end = chars.size();
        while (end > 0 && IsSpace(chars[end - 1].cp))
            --end; // trailing spaces do not count
        for (size_t i = 0; i < end; ++i)
            w += chars[i].advance;
        return w;
    }
    // An empty line has no character to take a size from, so the fallback gives blank lines their
    // height.
    float MaxSize(float fallback) const {
        float m = 0;
        for (const auto& c : chars)
            m = std::max(m, c.size);
        return m > 0 ? m : fallback;
    }
};

struct Styled {
    std::vector<StyledChar> chars;
    bool fontMissing = false;
};

Styled Style(const std::string& text, bool rich, float fontSize, FontStyle style, const Color& color) {
    Styled out;
    std::vector<RichTextRun> runs;
    if (rich) {
        runs = ParseRichText(text);
    } else {
        RichTextRun r;
        r.text = text;
        runs.push_back(std::move(r));
    }
    const bool baseBold = style == FontStyle::Bold || style == FontStyle::BoldAndItalic;
    for (const auto& run : runs) {
        // Only two faces are requested, so BoldAndItalic is drawn with the bold one.
        Font* font = Font::Get(run.bold || baseBold ? FontStyle::Bold : FontStyle::Normal);
        if (!font) {
            out.fontMissing = true;
            out.chars.clear();
            return out;
        }
        // A size set by a tag is absolute: best fit passes a new fontSize on each attempt, but
        // such runs keep their own size.
        const float size = run.size > 0 ? run.size : fontSize;
        Color c = color;
        // A tag replaces the colour, but its alpha is multiplied by the label's, so fading the
        // label also fades tagged text: 0.5 on a label at 0.5 shows at 0.25.
        if (run.color) c = Color(run.color->r, run.color->g, run.color->b, run.color->a * color.a);
        for (int cp : DecodeUtf8(run.text)) {
            // Dropping carriage returns makes a CR LF pair count as one line break.
            if (cp == '\r') continue;
            out.chars.push_back(StyledChar{cp, font, size, c, 0});
        }
    }
    return out;
}

// Greedy line breaking between words; a word longer than the line is broken where it overflows.
std::vector<Line> BreakLines(const std::vector<StyledChar>& chars, float maxWidth, bool wrap) {
    // Starting with one line keeps back() valid and gives empty text a single blank line.
    std::vector<Line> lines(1);
    // Recomputes the whole line, because an advance depends on the character before it: after a
    // break, the first character of the new line must lose its kerning. Pairs from different faces
    // are not kerned.
    auto measure = [](Line& line) {
        for (size_t i = 0; i < line.chars.size(); ++i) {
            StyledChar& c = line.chars[i];
            c.advance = c.font->Advance(c.cp, c.size);
            if (i > 0 && line.chars[i - 1].font == c.font)
                c.advance += c.font->Kerning(line.chars[i - 1].cp, c.cp, c.size);
        }
    };
    for (const StyledChar& ch : chars) {
        Line& line = lines.back();
        // The newline itself is not stored, so a text ending in one gets a final blank line.
        if (ch.cp == '\n') {
            lines.emplace_back();
            continue;
        }
        line.chars.push_back(ch);
        measure(line);
        // A space never causes a break, as trailing spaces have no width. A lone character stays
        // even when it is too wide, since moving it on would only leave an empty line behind. The
        // 0.01 absorbs float rounding.
        if (!wrap || IsSpace(ch.cp) || line.chars.size() == 1 || line.Width() <= maxWidth + 0.01f) continue;
        // Overflow: break at the last space, or just before this character.
        size_t space = line.chars.size();
        // The search starts before the character just added, which is known not to be a space. If
        // "ab cd" overflows at d, the space at index 2 is found, leaving "ab" here and moving "cd"
        // on; the space is dropped.
        for (size_t i = line.chars.size() - 1; i-- > 0;)
            if (IsSpace(line.chars[i].cp)) {
                space = i;
                break;
            }
        Line next;
        if (space < line.chars.size()) {
            next.chars.assign(line.chars.begin() + static_cast<long>(space) + 1, line.chars.end());
            line.chars.resize(space);
        } else {
            next.chars.push_back(line.chars.back());
            line.chars.pop_back();
        }
        measure(line);
        measure(next);
        // This may reallocate the vector and invalidate the reference to the current line, so it
        // comes after the last use of it.
        lines.push_back(std::move(next));
    }
    return lines;
}

// The heights of the lines that are shown (a truncating text stops at the first line that would
// not fit); `fits` turns false when they overflow the height.
std::vector<float> LineHeights(const std::vector<Line>& lines, const Font& base, float emSize,
                               float lineSpacing, bool truncate, float maxHeight, float& total, bool& fits) {
    std::vector<float> heights;
    total = 0;
    for (const Line& line : lines) {
        const float h = base.LineHeight(line.MaxSize(emSize)) * lineSpacing;
        // The first line is accepted whatever its height. With lines of 40 and a height of 100,
        // two are kept, as a third would reach 120. The number of heights returned is the number
        // of lines shown, which the callers rely on.
        if (truncate && !heights.empty() && total + h > maxHeight + 0.01f) {
            fits = false;
            break;
        }
        heights.push_back(h);
        total += h;
    }
    if (total > maxHeight + 0.01f) fits = false;
    return heights;
}

// Places the glyphs of the shown lines in the rectangle by the alignment and records each line's text.
void PlaceLines(const std::vector<Line>& lines, const std::vector<float>& heights, const Font& base,
                float emSize, float total, Vector2 size, Vector2 pivot, TextAnchor alignment,
                TextLayoutResult& out) {
    // Relies on the enum listing three columns for each of three rows: MiddleRight is 5, so 5 % 3
    // = 2 gives 1.0 (right) and 5 / 3 = 1 gives 0.5 (middle).
    const int a = static_cast<int>(alignment);
    const float hAlign = static_cast<float>(a % 3) * 0.5f;
    const float vAlign = static_cast<float>(a / 3) * 0.5f;
    const float left = -pivot.x * size.x;
    const float top = (1.0f - pivot.y) * size.y;
    // The y axis points up with the pivot at 0. For a height of 100, a centred pivot and a 40 high
    // block in the middle, top is 50 and the first line starts at 50 - 60 * 0.5 = 20.
    float y = top - (size.y - total) * vAlign;
    for (size_t i = 0; i < heights.size(); ++i) {
        const Line& line = lines[i];
        const float lineSize = line.MaxSize(emSize);
        // The extra height from line spacing is split evenly above and below the text: a line
        // height of 40 at spacing 1.5 puts 10 on each side.
        const float baseline = y - base.Ascent(lineSize) - (heights[i] - base.LineHeight(lineSize)) * 0.5f;
        float x = left + (size.x - line.Width()) * hAlign;
        std::string shownText;
        for (const StyledChar& c : line.chars) {
            AppendUtf8(shownText, c.cp);
            // Recovers the kerning contained in the advance, so that it shifts the pen before this
            // glyph is placed and only the plain advance follows it.
            const float kern = &c == line.chars.data() ? 0.0f : c.advance - c.font->Advance(c.cp, c.size);
            x += kern;
            if (!IsSpace(c.cp))
                out.glyphs.push_back(TextGlyphPlacement{c.cp, c.font, c.size, {x, baseline}, c.color});
            x += c.advance - kern;
        }
        out.lines.push_back(std::move(shownText));
        y -= heights[i];
    }
}

} // namespace

TextLayoutResult Text::LayoutIn(Vector2 size, bool wrapAllowed) const {
    TextLayoutResult result;
    // Without a game object the layout still works, using a centred pivot.
    const RectTransform* rt = gameObject() ? rectTransform() : nullptr;
    const Vector2 pivot = rt ? rt->pivot() : Vector2(0.5f, 0.5f);
    const bool wrap = wrapAllowed && horizontalOverflow == HorizontalWrapMode::Wrap;

    // Lays the text out at one size and tells whether it fits. A missing face counts as fitting;
    // the flag in the result then tells callers to draw nothing.
    auto attempt = [&](float emSize, TextLayoutResult& out) -> bool {
        out = TextLayoutResult{};
        out.fontSizeUsed = emSize;
        Styled styled = Style(text_, supportRichText, emSize, fontStyle, color);
        if (styled.fontMissing) {
            out.fontMissing = true;
            return true;
        }
        std::vector<Line> lines = BreakLines(styled.chars, size.x, wrap);
        Font* base = Font::Get(fontStyle == FontStyle::Bold || fontStyle == FontStyle::BoldAndItalic
                                   ? FontStyle::Bold
                                   : FontStyle::Normal);
        if (!base) {
            out.fontMissing = true;
            return true;
        }
        bool fits = true;
        float total = 0;
        const std::vector<float> heights =
            LineHeights(lines, *base, emSize, lineSpacing, verticalOverflow == VerticalWrapMode::Truncate,
                        size.y, total, fits);
        float widest = 0;
        for (size_t i = 0; i < heights.size(); ++i) {
            widest = std::max(widest, lines[i].Width());
            // Width counts against the fit only when wrapping, and happens when even a broken line
            // is too wide; lines allowed to overflow are judged by height alone.
            if (wrap && lines[i].Width() > size.x + 0.01f) fits = false;
        }
        out.size = {widest, total};
        PlaceLines(lines, heights, *base, emSize, total, size, pivot, alignment, out);
        return fits;
    };

    if (!resizeTextForBestFit) {
        attempt(fontSize, result);
        return result;
    }
    // Best fit: the largest whole size in [min, max] that fits.
    int lo = static_cast<int>(std::floor(std::max(1.0f, resizeTextMinSize)));
    int hi = static_cast<int>(std::floor(std::max(static_cast<float>(lo), resizeTextMaxSize)));
    TextLayoutResult best;
    // Laid out before the search so that there is a result even when no size fits.
    attempt(static_cast<float>(lo), best);
    while (lo < hi) {
        // Rounding up guarantees progress: with 10 and 11 left, mid is 11, whereas 10 could repeat
        // forever. The search assumes that sizes below a fitting one fit too.
        const int mid = (lo + hi + 1) / 2;
        TextLayoutResult trial;
        if (attempt(static_cast<float>(mid), trial)) {
            lo = mid;
            best = std::move(trial);
        } else {
            hi = mid - 1;
        }
    }
    if (best.fontSizeUsed != static_cast<float>(lo)) attempt(static_cast<float>(lo), best);
    return best;
}

// Any new field that affects the layout must be added here and to Key, or changing it will leave
// stale results in both caches. Unlike LayoutIn, this needs a RectTransform.
Text::Key Text::CurrentKey() const {
    Key k;
    k.fontSize = fontSize;
    k.lineSpacing = lineSpacing;
    k.minSize = resizeTextMinSize;
    k.maxSize = resizeTextMaxSize;
    k.style = static_cast<int>(fontStyle);
    k.alignment = static_cast<int>(alignment);
    k.hwrap = static_cast<int>(horizontalOverflow);
    k.vwrap = static_cast<int>(verticalOverflow);
    k.rich = supportRichText;
    k.bestFit = resizeTextForBestFit;
    const RectTransform* rt = rectTransform();
    k.rectSize = rt->rect().size();
    k.pivot = rt->pivot();
    k.color = color;
    return k;
}

// The returned reference points at the cache, which a later call overwrites in place when
// something has changed.
const TextLayoutResult& Text::Layout() {
    const Key k = CurrentKey();
    if (!hasCache_ || !(k == cachedKey_) || text_ != cachedText_) {
        cached_ = LayoutIn(k.rectSize, true);
        cachedKey_ = k;
        cachedText_ = text_;
        hasCache_ = true;
    }
    return cached_;
}

void Text::PopulateMesh(UIMesh& mesh, float pixelScale) {
    const TextLayoutResult& layout = Layout();
    if (layout.fontMissing) return;
    const float scale = std::max(1e-3f, pixelScale);
    for (const TextGlyphPlacement& g : layout.glyphs) {
        // Rasterise at the size the glyph shows on screen (rounded up to steps above 64 px).
        float px = std::round(g.size * scale);
        // Steps of 4 limit how many sizes of a glyph get rasterised; rounding goes to the nearest
        // step, so 69 becomes 68 and 70 becomes 72.
        if (px > 64) px = std::round(px / 4.0f) * 4.0f;
        const int pixelSize = std::clamp(static_cast<int>(px), 1, 256);
        const Font::Glyph& glyph = g.font->GetGlyph(g.codepoint, pixelSize);
        if (!glyph.texture) continue;
        // Scales the bitmap back to the laid-out size, so rounding or the 256 cap changes
        // sharpness but not the size of the quad.
        const float k = g.size / static_cast<float>(pixelSize); // local units per glyph pixel
        const float x0 = g.pen.x + static_cast<float>(glyph.offsetX) * k;
        const float y1 = g.pen.y - static_cast<float>(glyph.offsetY) * k;
        const float x1 = x0 + static_cast<float>(glyph.width) * k;
        const float y0 = y1 - static_cast<float>(glyph.height) * k;
        // Corners run from bottom left through top left and top right to bottom right; v0 goes
        // with the upper edge because atlas rows count from the top.
        mesh.AddQuad(glyph.texture, UIVertex{{x0, y0}, {glyph.u0, glyph.v1}, g.color},
                     UIVertex{{x0, y1}, {glyph.u0, glyph.v0}, g.color},
                     UIVertex{{x1, y1}, {glyph.u1, glyph.v0}, g.color},
                     UIVertex{{x1, y0}, {glyph.u1, glyph.v1}, g.color});
    }
}

float Text::preferredWidth() const {
    Key k = CurrentKey();
    // Colour does not affect the measurements, so it is blanked to keep a colour change from
    // measuring again.
    k.color = Color();
    if (!hasMeasure_ || !(k == measuredKey_) || text_ != measuredText_) {
        measuredKey_ = k;
        measuredText_ = text_;
        hasMeasure_ = true;
        // Practically unlimited room with wrapping off gives the natural width, where only
        // newlines split the text; the height is then measured wrapped at the current width.
        measuredWidth_ = LayoutIn({1e6f, 1e6f}, false).size.x;
        measuredHeight_ = LayoutIn({k.rectSize.x, 1e6f}, true).size.y;
    }
    return measuredWidth_;
}

float Text::preferredHeight() const {
    // Called for its side effect: it refreshes both measurements when they are out of date.
    preferredWidth();
    return measuredHeight_;
}

} // namespace engine
