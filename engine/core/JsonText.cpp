/*
 * Parses without exceptions, so malformed text arrives as a discarded value and, like a non-object
 * or a non-string field, becomes an empty result.
 */
#include "engine/core/JsonText.h"

#include <nlohmann/json.hpp>

namespace engine {

std::optional<std::string> JsonStringField(std::string_view text, std::string_view key) {
    const nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
    if (j.is_discarded() || !j.is_object()) return std::nullopt;
    const auto it = j.find(key);
    if (it == j.end() || !it->is_string()) return std::nullopt;
    return it->get<std::string>();
}

} // namespace engine
