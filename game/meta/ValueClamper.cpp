#include "game/meta/ValueClamper.h"

#include "game/economy/FloatText.h"

#include <algorithm>
#include <cmath>

namespace Vantor::ChallengeSystem {

const std::array<const char*, 28> ValueClamper::exes = {"",  "K", "M", "T", "D", "E", "F", "G",  "H", "I",
                                                        "J", "K", "L", "M", "N", "O", "P", "Q",  "R", "S",
                                                        "T", "U", "V", "W", "X", "Y", "Z", "IDK"};

namespace {
// The first `count` characters; when they still hold the decimal point, trailing zeros of the
// fraction and then the point go. (Zeros of the whole part stay: 100.5K reads "100K", not "1K".)
std::string Cut(const std::string& text, int count) {
    std::string t = text.substr(0, static_cast<size_t>(std::clamp(count, 0, static_cast<int>(text.size()))));
    if (t.find('.') != std::string::npos) {
        while (!t.empty() && t.back() == '0')
            t.pop_back();
        while (!t.empty() && t.back() == '.')
            t.pop_back();
    }
    return t;
}
} // namespace

std::string ValueClamper::ClamValue(float value, int numberCount) {
    if (!(value >= 1000)) return Cut(FloatText(value), 4); // below 1000 (and NaN) keep four characters
    const double whole = std::nearbyint(static_cast<double>(value)); // ties to even
    const std::string digits = FloatText(whole);
    const int length = static_cast<int>(digits.size());
    const int k = std::min((length + 2) / 3 - 1, static_cast<int>(exes.size()) - 1);
    const double b = whole / std::pow(10.0, 3 * k);
    return Cut(FloatText(b), numberCount) + exes[static_cast<size_t>(k)];
}

} // namespace Vantor::ChallengeSystem
