/*
 * Turns floats and doubles into plain decimal text through one shared template.
 */
#include "game/economy/FloatText.h"

#include <charconv>
#include <cmath>

namespace {
// Works in the caller's own type, because the shortest digits depend on it: 0.1f widened to double
// would print many more digits.
template <typename T> std::string Shortest(T value) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
    if (value == 0) return "0"; // no "-0"
    // Fixed notation needs over 300 characters for the largest and smallest doubles, which this
    // size covers.
    char buffer[400];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed);
    return std::string(buffer, result.ptr);
}
} // namespace

std::string FloatText(float value) {
    return Shortest(value);
}

std::string FloatText(double value) {
    return Shortest(value);
}
