#pragma once

#include <limits>

namespace engine {

/// a + b for stored counters: stops at the largest or smallest int instead of overflowing, so a
/// counter that reached its limit stays there.
constexpr int AddSaturated(int a, int b) {
    int sum = 0;
    if (__builtin_add_overflow(a, b, &sum))
        return b > 0 ? std::numeric_limits<int>::max() : std::numeric_limits<int>::min();
    return sum;
}

} // namespace engine
