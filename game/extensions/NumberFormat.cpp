/*
 * Formats through printf's "%.7G", with fixed texts for the values that are not finite.
 */
#include "game/extensions/NumberFormat.h"

#include <cmath>
#include <cstdio>
#include <cstring>

std::string FormatGeneral(double value) {
    // Handled first, as "%G" would write these as NAN and INF.
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
    char text[40];
    std::snprintf(text, sizeof text, "%.7G", value);
    // "%G" writes "1E+07"; negative zero reads as 0.
    if (std::strcmp(text, "-0") == 0) return "0";
    return text;
}
