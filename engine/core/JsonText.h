#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace engine {

/// The string value of the top-level field `key` of the JSON object in `text` (one line of a log,
/// say); nothing when the text is not a JSON object or the field is missing or not a string.
/// Never throws.
std::optional<std::string> JsonStringField(std::string_view text, std::string_view key);

} // namespace engine
