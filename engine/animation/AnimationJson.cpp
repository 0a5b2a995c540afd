/*
 * Turns a file into parsed JSON and checks the type of single fields, giving error text where the
 * JSON library would throw. A caller parses the document, then passes its objects to one Reader,
 * whose field methods write to out on success and return false on failure, so calls can be joined
 * with &&. The error text is the state they share: once set, it stays for the Reader's lifetime.
 */
#include "engine/animation/AnimationJson.h"

#include <cmath>
#include <fstream>
#include <sstream>

namespace engine::animjson {

std::optional<nlohmann::json> ReadFile(const std::string& path, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = path + ": cannot open the file";
        return std::nullopt;
    }
    std::stringstream text;
    text << in.rdbuf();
    try {
        // Parse failures throw here and become the error text in the catch below. An empty file
        // goes the same way, because empty text is not valid JSON.
        return nlohmann::json::parse(text.str(), nullptr, true, /*ignore_comments=*/true);
    } catch (const nlohmann::json::exception& e) {
        error = path + ": not valid JSON (" + e.what() + ")";
        return std::nullopt;
    }
}

std::string KindOf(const nlohmann::json& j) {
    if (j.is_null()) return "null";
    if (j.is_boolean()) return "true/false";
    if (j.is_number()) return "a number";
    if (j.is_string()) return "text";
    if (j.is_array()) return "a list";
    if (j.is_object()) return "an object";
    return "an unknown value";
}

bool Reader::Fail(const std::string& field, const std::string& what) {
    // Later failures often follow from the first one, so they leave the text alone. Source
    // "a.clip" with field "length" gives "a.clip: length: missing (expected a number)".
    if (error_.empty()) error_ = source_ + ": " + field + ": " + what;
    return false;
}

bool Reader::IsObject(const nlohmann::json& j, const std::string& field) {
    if (j.is_object()) return true;
    return Fail(field, "expected an object, found " + KindOf(j));
}

bool Reader::Text(const nlohmann::json& obj, const char* key, const std::string& field, std::string& out) {
    // On a value that is not an object, find returns end(), so the key would be reported as
    // missing. Call IsObject first to get the accurate message.
    auto it = obj.find(key);
    if (it == obj.end()) return Fail(field, "missing (expected text)");
    if (!it->is_string()) return Fail(field, "expected text, found " + KindOf(*it));
    out = it->get<std::string>();
    return true;
}

bool Reader::OptText(const nlohmann::json& obj, const char* key, const std::string& field, std::string& out) {
    auto it = obj.find(key);
    if (it == obj.end()) return true;
    // A key that is present with the value null is not absent: it fails here with "found null".
    if (!it->is_string()) return Fail(field, "expected text, found " + KindOf(*it));
    out = it->get<std::string>();
    return true;
}

bool Reader::Number(const nlohmann::json& obj, const char* key, const std::string& field, float& out) {
    auto it = obj.find(key);
    // The presence test has to come first, since OptNumber accepts a missing key.
    if (it == obj.end()) return Fail(field, "missing (expected a number)");
    return OptNumber(obj, key, field, out);
}

bool Reader::OptNumber(const nlohmann::json& obj, const char* key, const std::string& field, float& out) {
    auto it = obj.find(key);
    if (it == obj.end()) return true;
    if (!it->is_number()) return Fail(field, "expected a number, found " + KindOf(*it));
    const double v = it->get<double>();
    if (!std::isfinite(v)) return Fail(field, "expected a finite number");
    out = static_cast<float>(v);
    return true;
}

bool Reader::OptBool(const nlohmann::json& obj, const char* key, const std::string& field, bool& out) {
    auto it = obj.find(key);
    if (it == obj.end()) return true;
    if (!it->is_boolean()) return Fail(field, "expected true or false, found " + KindOf(*it));
    out = it->get<bool>();
    return true;
}

const nlohmann::json* Reader::OptArray(const nlohmann::json& obj, const char* key, const std::string& field) {
    auto it = obj.find(key);
    if (it == obj.end()) return nullptr;
    if (!it->is_array()) {
        // Absent and wrong type both return nullptr. The caller tells them apart with failed(),
        // which is true after the wrong type.
        Fail(field, "expected a list, found " + KindOf(*it));
        return nullptr;
    }
    return &*it;
}

} // namespace engine::animjson
