#pragma once

#include "engine/core/Types.h"

#include <optional>
#include <string>
#include <string_view>

namespace engine {

/// A colour with red, green, blue and alpha channels, each normally in [0, 1].
struct Color {
    /// Red channel.
    float r = 0;
    /// Green channel.
    float g = 0;
    /// Blue channel.
    float b = 0;
    /// Alpha channel (0 transparent, 1 opaque).
    float a = 0;

    /// Transparent black.
    constexpr Color() = default;
    /// A colour from its channels; alpha defaults to opaque.
    constexpr Color(float red, float green, float blue, float alpha = 1.0f)
        : r(red), g(green), b(blue), a(alpha) {}
    /// A colour from a vector (x, y, z, w) = (r, g, b, a).
    constexpr explicit Color(const Vector4& v) : r(v.x), g(v.y), b(v.z), a(v.w) {}

    /// Opaque white.
    static constexpr Color white() { return {1, 1, 1, 1}; }
    /// Opaque black.
    static constexpr Color black() { return {0, 0, 0, 1}; }
    /// Opaque red.
    static constexpr Color red() { return {1, 0, 0, 1}; }
    /// Opaque green.
    static constexpr Color green() { return {0, 1, 0, 1}; }
    /// Opaque blue.
    static constexpr Color blue() { return {0, 0, 1, 1}; }
    /// Opaque yellow.
    static constexpr Color yellow() { return {1, 1, 0, 1}; }
    /// Opaque cyan.
    static constexpr Color cyan() { return {0, 1, 1, 1}; }
    /// Opaque magenta.
    static constexpr Color magenta() { return {1, 0, 1, 1}; }
    /// Opaque mid grey.
    static constexpr Color gray() { return {0.5f, 0.5f, 0.5f, 1}; }
    /// Transparent black.
    static constexpr Color clear() { return {0, 0, 0, 0}; }

    /// The colour at t between a and b, channel by channel, with t limited to [0, 1].
    static Color Lerp(const Color& a, const Color& b, float t);
    /// The colour at t on the line through a and b, t not limited.
    static Color LerpUnclamped(const Color& a, const Color& b, float t);

    /// Reads "#RGB", "#RGBA", "#RRGGBB" or "#RRGGBBAA" (the '#' optional, any letter case).
    static std::optional<Color> FromHex(std::string_view text);
    /// Reads a hex colour or one of the names red, green, blue, white, black, yellow, cyan,
    /// magenta, gray, grey and clear (as rich-text colour tags write them).
    static std::optional<Color> Parse(std::string_view text);
    /// "#RRGGBBAA" (or "#RRGGBB" without alpha) in upper case, channels limited to [0, 1].
    std::string ToHex(bool withAlpha = true) const;

    /// The channels as a vector (r, g, b, a).
    constexpr Vector4 ToVector4() const { return {r, g, b, a}; }

    /// Channel-wise sum.
    friend constexpr Color operator+(const Color& x, const Color& y) {
        return {x.r + y.r, x.g + y.g, x.b + y.b, x.a + y.a};
    }
    /// Channel-wise difference.
    friend constexpr Color operator-(const Color& x, const Color& y) {
        return {x.r - y.r, x.g - y.g, x.b - y.b, x.a - y.a};
    }
    /// Channel-wise product (tinting).
    friend constexpr Color operator*(const Color& x, const Color& y) {
        return {x.r * y.r, x.g * y.g, x.b * y.b, x.a * y.a};
    }
    /// Every channel scaled.
    friend constexpr Color operator*(const Color& x, float s) { return {x.r * s, x.g * s, x.b * s, x.a * s}; }
    /// Every channel scaled.
    friend constexpr Color operator*(float s, const Color& x) { return x * s; }
    /// Every channel divided.
    friend constexpr Color operator/(const Color& x, float s) { return {x.r / s, x.g / s, x.b / s, x.a / s}; }
    /// Exact channel-wise equality.
    friend constexpr bool operator==(const Color& x, const Color& y) = default;
};

} // namespace engine
