#pragma once

#include <array>
#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

/// A 128-bit identifier. New ones come from the random stream that Random::InitState seeds, so a
/// seeded run makes the same identifiers without changing Random's own numbers.
class Guid {
public:
    /// The all-zero identifier.
    constexpr Guid() = default;
    /// An identifier from its sixteen bytes, most significant first.
    constexpr explicit Guid(const std::array<std::uint8_t, 16>& bytes) : bytes_(bytes) {}

    /// A fresh random identifier (version 4 layout).
    static Guid NewGuid();
    /// The all-zero identifier.
    static constexpr Guid Empty() { return Guid(); }
    /// Reads the 8-4-4-4-12 hex form (either letter case, optionally in braces); empty when malformed.
    static std::optional<Guid> Parse(std::string_view text);
    /// Reads the 8-4-4-4-12 hex form into out; false (out unchanged) when malformed.
    static bool TryParse(std::string_view text, Guid& out);

    /// The 8-4-4-4-12 form in lower-case hex, e.g. "0f8fad5b-d9cb-469f-a165-70867728950e".
    std::string ToString() const;
    /// The sixteen bytes, most significant first.
    constexpr const std::array<std::uint8_t, 16>& bytes() const { return bytes_; }

    /// Identity and order: byte by byte, which is also the order of the text forms.
    friend constexpr auto operator<=>(const Guid&, const Guid&) = default;

private:
    std::array<std::uint8_t, 16> bytes_{};
};

} // namespace engine
