#pragma once

#include <string>

/// A number as the game writes it by default: the shortest plain decimal that reads back as the same
/// value, with no exponent and no trailing zeros (100 → "100", 2.5 → "2.5", 0.125 → "0.125").
std::string FloatText(float value);
/// The same for a double-precision value.
std::string FloatText(double value);
