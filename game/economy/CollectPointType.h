#pragma once

#include <cstdint>

/// Which resource a collect point receives.
enum class CollectPointType : std::int32_t { Meat = 0, Coin = 1, Card = 2 };
