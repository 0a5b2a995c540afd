#pragma once

// The one way the engine reads its JSON data files (data assets, animation clips, animator
// controllers): strict parsing (see StrictJson.h), typed reads, and one message format for every
// problem, naming the file, the field path, what was expected and what was found:
//
//     assets/economy/Chapter1.json: field 'rewards[2].amount': expected an integer, found "ten"
//     animations/Walk.clip: missing required field 'curves[0].path' (expected a string)
//
// Engine-internal: the game reads data through AssetReader (AssetDatabase.h) and the animation
// library, never through nlohmann's types.

#include "engine/core/Result.h"

#include <nlohmann/json.hpp>

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace engine::jsonfields {

/// 'text', as names and paths are quoted in messages.
std::string Quoted(std::string_view text);
/// How a value is described after "found": "the number 3", "the string \"x\"", "a list", "null".
std::string Found(const nlohmann::json& node);
/// "<file>: field '<path>': <problem>".
std::string FieldError(std::string_view file, std::string_view path, std::string_view problem);
/// "<file>: missing required field '<path>' (<expected>)".
std::string MissingFieldError(std::string_view file, std::string_view path, std::string_view expected);
/// "<list path>[<index>]".
std::string ItemPath(std::string_view listPath, std::size_t index);

/// Reads and strictly parses a JSON file; the message names the file.
Result<nlohmann::json> ParseFile(const std::string& path);
/// Strictly parses text standing for the file `source`; the message names it.
Result<nlohmann::json> ParseText(std::string_view text, const std::string& source);

/// Typed reads of one value: nothing when it was read into `out`, else the problem ("expected an
/// integer, found the string \"ten\""). `out` is unchanged on a problem.
std::optional<std::string> ReadValue(const nlohmann::json& node, int& out);
std::optional<std::string> ReadValue(const nlohmann::json& node, float& out);
std::optional<std::string> ReadValue(const nlohmann::json& node, bool& out);
std::optional<std::string> ReadValue(const nlohmann::json& node, std::string& out);
/// Nothing when the value is a list, else the problem.
std::optional<std::string> CheckList(const nlohmann::json& node);
/// Nothing when the value is an object, else the problem.
std::optional<std::string> CheckObject(const nlohmann::json& node);

/// Reads the fields of hand-written formats (clips, controllers) and keeps the first problem in the
/// common format. Each read names the field's full path for messages ("states[1].speed").
class FieldReader {
public:
    /// A reader for the file (or description) named `file`.
    explicit FieldReader(std::string file) : file_(std::move(file)) {}

    /// Records a problem at a field (only the first is kept); returns false for chaining.
    bool Fail(std::string_view path, std::string_view problem);
    /// Records a required field that is absent; returns false.
    bool FailMissing(std::string_view path, std::string_view expected);
    /// Whether a problem was recorded.
    bool failed() const { return !error_.empty(); }
    /// The first problem, in the common format.
    const std::string& error() const { return error_; }
    /// The file named in messages.
    const std::string& file() const { return file_; }

    /// Reads a required field of `object` into `out` (int, float, bool or std::string).
    template <typename T>
    bool Required(const nlohmann::json& object, const char* key, std::string_view path, T& out) {
        auto it = object.find(key);
        if (it == object.end()) return FailMissing(path, Expected(out));
        return Value(*it, path, out);
    }
    /// Reads an optional field (`out` unchanged when absent).
    template <typename T>
    bool Optional(const nlohmann::json& object, const char* key, std::string_view path, T& out) {
        auto it = object.find(key);
        if (it == object.end()) return true;
        return Value(*it, path, out);
    }
    /// Reads one value.
    template <typename T> bool Value(const nlohmann::json& node, std::string_view path, T& out) {
        if (auto problem = ReadValue(node, out)) return Fail(path, *problem);
        return true;
    }
    /// An optional list field: nullptr when absent or not a list (the latter recorded).
    const nlohmann::json* OptionalList(const nlohmann::json& object, const char* key, std::string_view path);
    /// Checks that a value is an object.
    bool Object(const nlohmann::json& node, std::string_view path);

private:
    static const char* Expected(const int&) { return "expected an integer"; }
    static const char* Expected(const float&) { return "expected a number"; }
    static const char* Expected(const bool&) { return "expected true or false"; }
    static const char* Expected(const std::string&) { return "expected a string"; }

    std::string file_;
    std::string error_;
};

} // namespace engine::jsonfields
