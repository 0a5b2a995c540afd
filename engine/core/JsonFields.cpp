/*
 * Parses JSON from text or a file and reads single values out of it, describing what was wrong
 * when that fails. The ReadValue and Check functions return nothing on success and otherwise a
 * problem that names neither file nor field; FieldReader adds both. ReadValue writes its output
 * only on success, so a default already held there survives a bad value.
 */
#include "engine/core/JsonFields.h"

#include "engine/core/StrictJson.h"

#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <sstream>

namespace engine::jsonfields {

using nlohmann::json;

std::string Quoted(std::string_view text) {
    return "'" + std::string(text) + "'";
}

std::string Found(const json& node) {
    switch (node.type()) {
    case json::value_t::null:
        return "null";
    case json::value_t::boolean:
        return node.get<bool>() ? "true" : "false";
    case json::value_t::string: {
        std::string text = node.dump();
        // The dump includes the quotes and escapes. Anything over 42 bytes keeps its first 38 and
        // gains three dots and a closing quote, which makes 42 again.
        if (text.size() > 42) text = text.substr(0, 38) + "...\"";
        return "the string " + text;
    }
    case json::value_t::number_integer:
    case json::value_t::number_unsigned:
    case json::value_t::number_float:
        return "the number " + node.dump();
    case json::value_t::array:
        return "a list";
    case json::value_t::object:
        return "an object";
    default:
        return "a value of another kind";
    }
}

std::string FieldError(std::string_view file, std::string_view path, std::string_view problem) {
    return std::string(file) + ": field " + Quoted(path) + ": " + std::string(problem);
}

std::string MissingFieldError(std::string_view file, std::string_view path, std::string_view expected) {
    return std::string(file) + ": missing required field " + Quoted(path) + " (" + std::string(expected) +
           ")";
}

// Indexes count from zero, so the third item of "waves" is "waves[2]".
std::string ItemPath(std::string_view listPath, std::size_t index) {
    return std::string(listPath) + "[" + std::to_string(index) + "]";
}

Result<json> ParseText(std::string_view text, const std::string& source) {
    json document;
    std::string problem;
    if (!ParseStrictJson(text, document, problem)) return Result<json>::Fail(source + ": " + problem);
    return Result<json>::Ok(std::move(document));
}

Result<json> ParseFile(const std::string& path) {
    // Binary mode passes the bytes on without line-ending translation.
    std::ifstream in(path, std::ios::binary);
    if (!in) return Result<json>::Fail(path + ": cannot open the file");
    std::ostringstream text;
    text << in.rdbuf();
    // An empty file sets the fail flag on text, not on in, so it gets past this test and is left
    // to the parser.
    if (in.bad()) return Result<json>::Fail(path + ": cannot read the file");
    return ParseText(text.str(), path);
}

std::optional<std::string> ReadValue(const json& node, int& out) {
    // Unsigned must be tested first, because is_number_integer is also true for unsigned values.
    // Read as signed, 18446744073709551615 would become -1 and pass the range check.
    if (node.is_number_unsigned()) {
        auto v = node.get<std::uint64_t>();
        if (v <= static_cast<std::uint64_t>(INT_MAX)) {
            out = static_cast<int>(v);
            return std::nullopt;
        }
    } else if (node.is_number_integer()) {
        auto v = node.get<std::int64_t>();
        if (v >= INT_MIN && v <= INT_MAX) {
            out = static_cast<int>(v);
            return std::nullopt;
        }
    } else {
        return "expected an integer, found " + Found(node);
    }
    // Reached only by integers that do not fit an int, such as 2147483648. A value stored as
    // floating point, even 1.0, was already refused as not an integer.
    return "expected a 32-bit integer, found " + Found(node) + " (out of range)";
}

std::optional<std::string> ReadValue(const json& node, float& out) {
    if (!node.is_number()) return "expected a number, found " + Found(node);
    const double v = node.get<double>();
    // The range is checked while the value is still a double, since converting one beyond float's
    // range is undefined behaviour; 1e39 stops here.
    if (!std::isfinite(v) || std::fabs(v) > FLT_MAX)
        return "expected a number, found " + Found(node) + " (too large for a float)";
    out = static_cast<float>(v);
    return std::nullopt;
}

std::optional<std::string> ReadValue(const json& node, bool& out) {
    if (!node.is_boolean()) return "expected true or false, found " + Found(node);
    out = node.get<bool>();
    return std::nullopt;
}

std::optional<std::string> ReadValue(const json& node, std::string& out) {
    if (!node.is_string()) return "expected a string, found " + Found(node);
    out = node.get<std::string>();
    return std::nullopt;
}

std::optional<std::string> CheckList(const json& node) {
    if (!node.is_array()) return "expected a list, found " + Found(node);
    return std::nullopt;
}

std::optional<std::string> CheckObject(const json& node) {
    if (!node.is_object()) return "expected an object, found " + Found(node);
    return std::nullopt;
}

bool FieldReader::Fail(std::string_view path, std::string_view problem) {
    // The first error is kept and later ones are dropped, so the message points at the earliest
    // problem. The result is false in either case, which lets a caller return this call directly.
    if (error_.empty()) error_ = FieldError(file_, path, problem);
    return false;
}

bool FieldReader::FailMissing(std::string_view path, std::string_view expected) {
    if (error_.empty()) error_ = MissingFieldError(file_, path, expected);
    return false;
}

// A null result means either that the key is absent, which is no error, or that its value is not a
// list, which is recorded through Fail. A returned pointer refers into object and is valid only
// while that list stays in place.
const json* FieldReader::OptionalList(const json& object, const char* key, std::string_view path) {
    auto it = object.find(key);
    if (it == object.end()) return nullptr;
    if (auto problem = CheckList(*it)) {
        Fail(path, *problem);
        return nullptr;
    }
    return &*it;
}

bool FieldReader::Object(const json& node, std::string_view path) {
    if (auto problem = CheckObject(node)) return Fail(path, *problem);
    return true;
}

} // namespace engine::jsonfields
