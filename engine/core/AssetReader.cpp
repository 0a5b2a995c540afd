#include "engine/core/AssetDatabase.h"

#include "engine/core/AssetLoad.h"
#include "engine/core/JsonFields.h"

#include <algorithm>

namespace engine {

using detail::AsJson;
using detail::AsNode;
using detail::JsonNode;
using jsonfields::Found;
using jsonfields::Quoted;

// ---- AssetReader ------------------------------------------------------------------------------

AssetReader::AssetReader(detail::AssetLoad& load, const JsonNode* object, std::string path)
    : load_(&load), object_(object), path_(std::move(path)) {}

bool AssetReader::Has(std::string_view key) const {
    return AsJson(object_).contains(key);
}

void AssetReader::ReportError(std::string_view key, std::string_view problem) {
    Fail(PathOf(key), std::string(problem));
}

const std::string& AssetReader::FileName() const {
    return load_->currentFile;
}

bool AssetReader::Failed() const {
    return load_->Failed();
}

const JsonNode* AssetReader::Member(std::string_view key, bool required, Describer describe) {
    if (Failed()) return nullptr;
    auto it = AsJson(object_).find(key);
    if (it == AsJson(object_).end()) {
        if (required) load_->Fail(jsonfields::MissingFieldError(load_->currentFile, PathOf(key), describe()));
        return nullptr;
    }
    used_.emplace_back(key);
    return AsNode(*it);
}

std::string AssetReader::PathOf(std::string_view key) const {
    return path_.empty() ? std::string(key) : path_ + "." + std::string(key);
}

std::string AssetReader::ItemPath(const std::string& listPath, std::size_t index) {
    return jsonfields::ItemPath(listPath, index);
}

void AssetReader::ReadScalar(const JsonNode* node, const std::string& path, int& out) {
    if (auto problem = jsonfields::ReadValue(AsJson(node), out)) Fail(path, *problem);
}

void AssetReader::ReadScalar(const JsonNode* node, const std::string& path, float& out) {
    if (auto problem = jsonfields::ReadValue(AsJson(node), out)) Fail(path, *problem);
}

void AssetReader::ReadScalar(const JsonNode* node, const std::string& path, bool& out) {
    if (auto problem = jsonfields::ReadValue(AsJson(node), out)) Fail(path, *problem);
}

void AssetReader::ReadScalar(const JsonNode* node, const std::string& path, std::string& out) {
    if (auto problem = jsonfields::ReadValue(AsJson(node), out)) Fail(path, *problem);
}

bool AssetReader::ListSize(const JsonNode* node, const std::string& path, std::size_t& count) {
    if (auto problem = jsonfields::CheckList(AsJson(node))) {
        Fail(path, *problem);
        return false;
    }
    count = AsJson(node).size();
    return true;
}

const JsonNode* AssetReader::ListItem(const JsonNode* list, std::size_t index) {
    return AsNode(AsJson(list)[index]);
}

bool AssetReader::CheckObject(const JsonNode* node, const std::string& path) {
    if (auto problem = jsonfields::CheckObject(AsJson(node))) {
        Fail(path, *problem);
        return false;
    }
    return true;
}

bool AssetReader::FindReferencedAsset(const JsonNode* at, const std::string& path,
                                      const std::type_info& expected, ScriptableObject*& target) {
    const detail::json& node = AsJson(at);
    if (node.is_null()) {
        target = nullptr;
        return true;
    }
    if (!node.is_string()) {
        Fail(path, "expected the name of a " + AssetTypeName(expected) + " asset, found " + Found(node));
        return false;
    }
    std::string name = node.get<std::string>();
    target = load_->FindAsset(name);
    if (!target) {
        Fail(path, "no asset named " + Quoted(name) + " (expected a " + AssetTypeName(expected) + ")");
        return false;
    }
    return true;
}

void AssetReader::FailWrongAssetType(const std::string& path, const ScriptableObject& target,
                                     const std::type_info& expected) {
    Fail(path, Quoted(target.name) + " is a " + AssetTypeName(typeid(target)) + ", expected a " +
                   AssetTypeName(expected));
}

bool AssetReader::ReadName(const JsonNode* at, const std::string& path, const std::type_info& kind,
                           std::string& name, bool& none) {
    const detail::json& node = AsJson(at);
    none = node.is_null();
    if (none) return true;
    if (!node.is_string()) {
        Fail(path, "expected the name of a registered " + ReadableTypeName(kind) + ", found " + Found(node));
        return false;
    }
    name = node.get<std::string>();
    return true;
}

void AssetReader::FailUnregisteredName(const std::string& path, const std::string& name,
                                       const std::type_info& kind,
                                       const std::vector<std::string>& registered) {
    std::string known;
    if (registered.empty()) {
        known = "none are registered";
    } else if (registered.size() <= 12) {
        known = "registered: ";
        for (std::size_t i = 0; i < registered.size(); ++i)
            known += (i ? ", " : "") + registered[i];
    } else {
        known = std::to_string(registered.size()) + " are registered";
    }
    Fail(path, "no " + ReadableTypeName(kind) + " named " + Quoted(name) + " is registered (" + known + ")");
}

void AssetReader::Fail(const std::string& path, const std::string& problem) {
    load_->Fail(jsonfields::FieldError(load_->currentFile, path, problem));
}

void AssetReader::Finish() {
    if (Failed()) return;
    for (const auto& [key, value] : AsJson(object_).items())
        if (std::find(used_.begin(), used_.end(), key) == used_.end())
            load_->unknownKeys.push_back(PathOf(key));
}

} // namespace engine
