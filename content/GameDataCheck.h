#pragma once

#include <string>
#include <vector>

namespace content {

/// The most floors a chapter may have: every floor of a level is built when the level starts, so a
/// larger building would stall the start instead of playing.
inline constexpr int kMaxFloorCount = 100;

/// Checks the loaded game data before anything uses it: values in their allowed ranges, chapter
/// numbers and names unique, and every asset the scenes look up by name present with its type.
/// Adds one line per problem to `problems` (file, field, what is allowed, what was found); true
/// when there is none.
bool CheckGameData(std::vector<std::string>& problems);

} // namespace content
