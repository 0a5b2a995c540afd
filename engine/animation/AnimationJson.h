#pragma once

// Small helpers shared by the clip and controller readers: reading a file as JSON and typed
// field access that reports "<file>: <field>: <what was expected>" instead of throwing.

#include <optional>
#include <string>

#include <nlohmann/json.hpp>

namespace engine::animjson {

/// Reads and parses a JSON file (comments allowed); on failure returns nothing and writes the reason to
/// error.
std::optional<nlohmann::json> ReadFile(const std::string& path, std::string& error);

/// Describes the JSON kind of a value for messages ("a number", "text", ...).
std::string KindOf(const nlohmann::json& j);

/// Collects the first error of a read, prefixed with the source name.
class Reader {
public:
    /// A reader for the file (or description) named source.
    explicit Reader(std::string source) : source_(std::move(source)) {}

    /// Records an error at a field (only the first is kept); returns false for chaining.
    bool Fail(const std::string& field, const std::string& what);
    /// Whether an error was recorded.
    bool failed() const { return !error_.empty(); }
    /// The recorded error, "<source>: <field>: <what>".
    const std::string& error() const { return error_; }

    /// Reads a required text field.
    bool Text(const nlohmann::json& obj, const char* key, const std::string& field, std::string& out);
    /// Reads an optional text field (out unchanged when absent).
    bool OptText(const nlohmann::json& obj, const char* key, const std::string& field, std::string& out);
    /// Reads an optional number field (out unchanged when absent).
    bool OptNumber(const nlohmann::json& obj, const char* key, const std::string& field, float& out);
    /// Reads an optional true/false field (out unchanged when absent).
    bool OptBool(const nlohmann::json& obj, const char* key, const std::string& field, bool& out);
    /// Reads a required number field.
    bool Number(const nlohmann::json& obj, const char* key, const std::string& field, float& out);
    /// Finds an optional array field; nullptr when absent, an error when it is not an array.
    const nlohmann::json* OptArray(const nlohmann::json& obj, const char* key, const std::string& field);
    /// Checks that a value is an object.
    bool IsObject(const nlohmann::json& j, const std::string& field);

private:
    std::string source_;
    std::string error_;
};

} // namespace engine::animjson
