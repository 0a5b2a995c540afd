/*
 * Makes, reads and writes 128-bit identifiers held as sixteen bytes. ToString puts dashes exactly
 * where Parse demands them, so its output parses back to the same value.
 */
#include "engine/core/Guid.h"

#include "engine/core/Random.h"

namespace engine {

namespace {

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

bool IsDashAt(size_t i) {
    return i == 8 || i == 13 || i == 18 || i == 23;
}

} // namespace

Guid Guid::NewGuid() {
    RandomGenerator& g = Random::GuidGenerator();
    std::array<std::uint8_t, 16> bytes{};
    for (int word = 0; word < 4; ++word) {
        std::uint32_t w = g.Next();
        // Takes the high byte of the word first: 0x11223344 is stored as 0x11, 0x22, 0x33, 0x44
        // whatever the machine's byte order.
        for (int i = 0; i < 4; ++i)
            bytes[word * 4 + i] = static_cast<std::uint8_t>(w >> (24 - 8 * i));
    }
    bytes[6] = static_cast<std::uint8_t>((bytes[6] & 0x0F) | 0x40); // version 4: random
    bytes[8] = static_cast<std::uint8_t>((bytes[8] & 0x3F) | 0x80); // RFC 4122 variant
    return Guid(bytes);
}

std::optional<Guid> Guid::Parse(std::string_view text) {
    // Braces are dropped only as a pair; text with a single brace fails the length or digit checks
    // below.
    if (text.size() == 38 && text.front() == '{' && text.back() == '}') text = text.substr(1, 36);
    if (text.size() != 36) return std::nullopt;
    std::array<std::uint8_t, 16> bytes{};
    int nibble = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        if (IsDashAt(i)) {
            if (text[i] != '-') return std::nullopt;
            continue;
        }
        int d = HexDigit(text[i]);
        if (d < 0) return std::nullopt;
        // The first digit of a pair fills the high half of the byte and the second the low half:
        // "a7" gives 0xa0, then 0xa7. With 4 dashes among 36 characters there are 32 digits, so
        // the index stays within 0 to 15.
        bytes[nibble / 2] = static_cast<std::uint8_t>(bytes[nibble / 2] | (nibble % 2 == 0 ? d << 4 : d));
        ++nibble;
    }
    return Guid(bytes);
}

bool Guid::TryParse(std::string_view text, Guid& out) {
    std::optional<Guid> g = Parse(text);
    if (!g) return false;
    out = *g;
    return true;
}

std::string Guid::ToString() const {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string out;
    out.reserve(36);
    for (size_t i = 0; i < bytes_.size(); ++i) {
        // Counted in bytes, not characters: byte 4 follows eight digits, which is text position 8.
        if (i == 4 || i == 6 || i == 8 || i == 10) out += '-';
        out += kDigits[bytes_[i] >> 4];
        out += kDigits[bytes_[i] & 15];
    }
    return out;
}

} // namespace engine
