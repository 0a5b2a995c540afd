#pragma once

#include <string>
#include <vector>

namespace content {

/// What automated play collects in the menu: the daily reward when its panel is open, every vault
/// producer that can be claimed and every challenge step reached. Returns one line per payout.
std::vector<std::string> ClaimDailyExtras();

} // namespace content
