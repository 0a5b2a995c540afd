#pragma once

// Strict reading of the game's JSON data files: everything nlohmann's parser accepts (comments
// included), except a key written twice in one object (the last one would silently win) and a
// number too large for a double ("1e999"); both are reported with the field they sit in.

#include "engine/core/Result.h"

#include <nlohmann/json.hpp>

#include <string>
#include <string_view>

namespace engine {

/// Parses `text`. A failure's message is one sentence without the file name: "malformed JSON at
/// line 4, column 1: ...", "field 'rewards[2].amount': duplicate key ...", "field 'floorCount': the
/// number 1e999 is out of range". Never throws.
Result<nlohmann::json> ParseStrictJson(std::string_view text);

} // namespace engine
