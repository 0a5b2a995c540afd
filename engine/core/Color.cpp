#include "engine/core/Color.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

char Lower(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

bool EqualsIgnoreCase(std::string_view x, std::string_view y) {
    if (x.size() != y.size()) return false;
    for (size_t i = 0; i < x.size(); ++i)
        if (Lower(x[i]) != Lower(y[i])) return false;
    return true;
}

int ToByte(float channel) {
    float c = std::clamp(channel, 0.0f, 1.0f);
    if (std::isnan(channel)) c = 0.0f;
    return static_cast<int>(std::lround(c * 255.0f));
}

} // namespace

Color Color::Lerp(const Color& a, const Color& b, float t) {
    return LerpUnclamped(a, b, std::clamp(t, 0.0f, 1.0f));
}

Color Color::LerpUnclamped(const Color& a, const Color& b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

std::optional<Color> Color::FromHex(std::string_view text) {
    if (!text.empty() && text.front() == '#') text.remove_prefix(1);
    const size_t n = text.size();
    if (n != 3 && n != 4 && n != 6 && n != 8) return std::nullopt;
    for (char c : text)
        if (HexDigit(c) < 0) return std::nullopt;

    float channels[4] = {1, 1, 1, 1};
    if (n == 3 || n == 4) {
        // One digit per channel: "F80" is "FF8800".
        for (size_t i = 0; i < n; ++i)
            channels[i] = static_cast<float>(HexDigit(text[i]) * 17) / 255.0f;
    } else {
        for (size_t i = 0; i < n / 2; ++i)
            channels[i] = static_cast<float>(HexDigit(text[2 * i]) * 16 + HexDigit(text[2 * i + 1])) / 255.0f;
    }
    return Color(channels[0], channels[1], channels[2], channels[3]);
}

std::optional<Color> Color::Parse(std::string_view text) {
    struct Named {
        std::string_view name;
        Color color;
    };
    static constexpr Named kNames[] = {
        {"red", red()},     {"green", green()},   {"blue", blue()},   {"white", white()},
        {"black", black()}, {"yellow", yellow()}, {"cyan", cyan()},   {"magenta", magenta()},
        {"gray", gray()},   {"grey", gray()},     {"clear", clear()},
    };
    for (const Named& n : kNames)
        if (EqualsIgnoreCase(text, n.name)) return n.color;
    if (text.empty() || text.front() != '#') return std::nullopt;
    return FromHex(text);
}

std::string Color::ToHex(bool withAlpha) const {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    std::string out = "#";
    int bytes[4] = {ToByte(r), ToByte(g), ToByte(b), ToByte(a)};
    for (int i = 0; i < (withAlpha ? 4 : 3); ++i) {
        out += kDigits[bytes[i] >> 4];
        out += kDigits[bytes[i] & 15];
    }
    return out;
}

} // namespace engine
