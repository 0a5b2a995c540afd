#pragma once

#include <array>
#include <string>

namespace Vantor::ChallengeSystem {

/// Short texts for large amounts: 1500 → "1.5K", 12345 → "12K", 1000000 → "1M".
class ValueClamper {
public:
    /// Suffix of each group of three digits (index 0: none).
    static const std::array<const char*, 28> exes;

    /// The amount with at most `numberCount` leading characters and its group suffix; amounts
    /// below 1000 keep at most four characters ("0.12", "100").
    static std::string ClamValue(float value, int numberCount);
};

} // namespace Vantor::ChallengeSystem
