/*
 * Turns text with b, i, color and size tags into runs of uniformly styled text. Tokenise splits
 * the input into literal pieces and well-formed tags, and ParseRichText then goes over the tokens
 * twice: once to pair opening tags with closing ones, once to emit text under the styles in force.
 * Pairing has to finish first, because a tag without a partner is shown as written, and that is
 * not known when an opening tag is met. Malformed input is therefore not an error but ends up as
 * visible text.
 */
#include "engine/ui/RichText.h"

#include <algorithm>
#include <cctype>
#include <charconv>

namespace engine {

namespace {

enum class TagKind { Color, Bold, Italic, Size };

struct Token {
    bool isTag = false;
    bool closing = false;
    TagKind kind = TagKind::Bold;
    std::optional<Color> color;
    float size = 0;
    std::string text; // literal text, or the tag as written (used when it turns out unmatched)
    bool matched = false;
};

std::string Lower(std::string_view s) {
    std::string out(s);
    // The lambda takes unsigned char because std::tolower is undefined for negative values, which
    // bytes above 127 can be as plain char.
    std::transform(out.begin(), out.end(), out.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return out;
}

std::string_view Unquote(std::string_view v) {
    // Both ends must carry the same quote mark, so "red" in double quotes loses them while a mixed
    // pair stays. The size check keeps a lone quote from counting as both ends.
    if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front())
        return v.substr(1, v.size() - 2);
    return v;
}

// Reads the inside of "<...>"; false when it is not a tag this text understands.
bool ReadTag(std::string_view inner, Token& t) {
    // On false, t may already be partly filled in; Tokenise then uses only its text.
    if (inner.empty()) return false;
    t.closing = inner.front() == '/';
    if (t.closing) inner.remove_prefix(1);
    std::string_view name = inner;
    std::string_view value;
    const auto eq = inner.find('=');
    if (eq != std::string_view::npos) {
        name = inner.substr(0, eq);
        value = Unquote(inner.substr(eq + 1));
    }
    // Names match in either case, but spaces are not trimmed, so a space after the '<' makes the
    // tag plain text.
    const std::string n = Lower(name);
    const bool hasValue = eq != std::string_view::npos;
    if (n == "b" || n == "i") {
        // Bold and italic take no value, neither when opening nor when closing.
        if (hasValue) return false;
        t.kind = n == "b" ? TagKind::Bold : TagKind::Italic;
        return true;
    }
    if (n == "color") {
        t.kind = TagKind::Color;
        if (t.closing) return !hasValue;
        if (!hasValue) return false;
        t.color = ParseRichTextColor(value);
        return t.color.has_value();
    }
    if (n == "size") {
        t.kind = TagKind::Size;
        if (t.closing) return !hasValue;
        if (!hasValue || value.empty()) return false;
        float v = 0;
        const auto res = std::from_chars(value.data(), value.data() + value.size(), v);
        // The number must use up the whole value, so "12px" is refused. Writing the test as !(v >
        // 0) also turns away NaN, which v <= 0 would let through.
        if (res.ec != std::errc() || res.ptr != value.data() + value.size() || !(v > 0)) return false;
        t.size = v;
        return true;
    }
    return false;
}

std::vector<Token> Tokenise(std::string_view text) {
    std::vector<Token> out;
    auto literal = [&out](std::string_view s) {
        if (s.empty()) return;
        // Joins neighbouring literals, so text broken up by stray '<' characters or refused tags
        // still forms one token.
        if (!out.empty() && !out.back().isTag) {
            out.back().text += s;
            return;
        }
        Token t;
        t.text = std::string(s);
        out.push_back(std::move(t));
    };
    size_t i = 0;
    while (i < text.size()) {
        const size_t open = text.find('<', i);
        if (open == std::string_view::npos) {
            literal(text.substr(i));
            break;
        }
        literal(text.substr(i, open - i));
        const size_t close = text.find('>', open + 1);
        const size_t nextOpen = text.find('<', open + 1);
        // Another '<' before the '>' means this one opens nothing. In "a < b <b>x</b>" the first
        // '<' is added to "a ", the scan goes on behind it, and the literal becomes "a < b "
        // before the real tag is read.
        if (close == std::string_view::npos || (nextOpen != std::string_view::npos && nextOpen < close)) {
            // Not a tag: keep the '<' and look again from the next character.
            literal(text.substr(open, 1));
            i = open + 1;
            continue;
        }
        Token t;
        // Kept with its brackets, so that a refused or unpaired tag can be shown exactly as typed.
        t.text = std::string(text.substr(open, close - open + 1));
        if (ReadTag(text.substr(open + 1, close - open - 1), t)) {
            t.isTag = true;
            out.push_back(std::move(t));
        } else {
            literal(t.text);
        }
        i = close + 1;
    }
    return out;
}

} // namespace

std::optional<Color> ParseRichTextColor(std::string_view value) {
    if (value.empty()) return std::nullopt;
    if (value.front() == '#') {
        const std::string_view hex = value.substr(1);
        // Length and digits are checked here so that a bad value gives nullopt, and its tag stays
        // text, before Color::FromHex is called.
        if (hex.size() != 3 && hex.size() != 4 && hex.size() != 6 && hex.size() != 8) return std::nullopt;
        if (!std::all_of(hex.begin(), hex.end(), [](unsigned char c) { return std::isxdigit(c) != 0; }))
            return std::nullopt;
        return Color::FromHex(value);
    }
    struct Named {
        const char* name;
        unsigned rgb;
    };
    static const Named names[] = {
        {"aqua", 0x00FFFF},    {"black", 0x000000},    {"blue", 0x0000FF},      {"brown", 0xA52A2A},
        {"cyan", 0x00FFFF},    {"darkblue", 0x0000A0}, {"fuchsia", 0xFF00FF},   {"green", 0x008000},
        {"grey", 0x808080},    {"gray", 0x808080},     {"lightblue", 0xADD8E6}, {"lime", 0x00FF00},
        {"magenta", 0xFF00FF}, {"maroon", 0x800000},   {"navy", 0x000080},      {"olive", 0x808000},
        {"orange", 0xFFA500},  {"purple", 0x800080},   {"red", 0xFF0000},       {"silver", 0xC0C0C0},
        {"teal", 0x008080},    {"white", 0xFFFFFF},    {"yellow", 0xFFFF00},
    };
    const std::string n = Lower(value);
    for (const Named& c : names)
        if (n == c.name)
            return Color(static_cast<float>((c.rgb >> 16) & 255) / 255.0f,
                         static_cast<float>((c.rgb >> 8) & 255) / 255.0f,
                         static_cast<float>(c.rgb & 255) / 255.0f, 1.0f);
    return std::nullopt;
}

std::vector<RichTextRun> ParseRichText(std::string_view text) {
    std::vector<Token> tokens = Tokenise(text);

    // Pair every closing tag with the latest unpaired opening tag of its kind.
    std::vector<size_t> open[4];
    for (size_t i = 0; i < tokens.size(); ++i) {
        Token& t = tokens[i];
        if (!t.isTag) continue;
        // The enum value is the index, so the array of 4 must grow with TagKind. Separate stacks
        // let different kinds overlap: in "<b><i>x</b>y</i>" x is bold and italic, y only italic.
        auto& stack = open[static_cast<int>(t.kind)];
        if (!t.closing) {
            stack.push_back(i);
        } else if (!stack.empty()) {
            tokens[stack.back()].matched = true;
            t.matched = true;
            stack.pop_back();
        }
    }

    std::vector<RichTextRun> runs;
    std::vector<Color> colors;
    std::vector<float> sizes;
    int bold = 0;
    int italic = 0;
    auto emit = [&](const std::string& s) {
        if (s.empty()) return;
        RichTextRun r;
        // The innermost colour and size win. Without such a tag the colour is nullopt and the size
        // 0.
        r.color = colors.empty() ? std::nullopt : std::optional<Color>(colors.back());
        r.size = sizes.empty() ? 0.0f : sizes.back();
        r.bold = bold > 0;
        r.italic = italic > 0;
        if (!runs.empty()) {
            RichTextRun& last = runs.back();
            // Text whose style equals the previous run's is appended to it, so "a<b></b>c" gives
            // the single run "ac".
            if (last.color == r.color && last.size == r.size && last.bold == r.bold &&
                last.italic == r.italic) {
                last.text += s;
                return;
            }
        }
        r.text = s;
        runs.push_back(std::move(r));
    };
    for (const Token& t : tokens) {
        if (!t.isTag || !t.matched) {
            emit(t.text);
            continue;
        }
        // Only paired tags get here, and each closing one comes after its opening one, so the
        // stacks hold an entry at every pop and the counters do not fall below zero.
        switch (t.kind) {
        case TagKind::Color:
            if (t.closing)
                colors.pop_back();
            else
                colors.push_back(*t.color);
            break;
        case TagKind::Size:
            if (t.closing)
                sizes.pop_back();
            else
                sizes.push_back(t.size);
            break;
        case TagKind::Bold:
            bold += t.closing ? -1 : 1;
            break;
        case TagKind::Italic:
            italic += t.closing ? -1 : 1;
            break;
        }
    }
    return runs;
}

} // namespace engine
