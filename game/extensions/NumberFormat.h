#pragma once

#include <string>

/// A number in the general form a player reads: at most 7 significant digits and no trailing zeros
/// or float noise (3.3000002f reads "3.3", 12.5 "12.5", 10 "10"); very large or small magnitudes
/// switch to exponent form ("1E+07").
std::string FormatGeneral(double value);
