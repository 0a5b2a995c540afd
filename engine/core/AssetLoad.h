#pragma once

// Inside the data loader: the state of one load and what the asset reader needs of it. Only the
// loader's own files include this (it brings in the JSON library).

#include "engine/core/AssetDatabase.h"

#include <nlohmann/json.hpp>

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine::detail {

using nlohmann::json;

/// One data file's path and text.
struct SourceText {
    std::string path;
    std::string text;
};

/// How a registered asset type is made.
struct AssetTypeEntry {
    std::unique_ptr<ScriptableObject> (*factory)();
    const std::type_info* type;
};

/// Every registered asset type by its name.
const std::map<std::string, AssetTypeEntry, std::less<>>& RegisteredAssetTypes();

/// The JSON value behind a reader's node, and back (a node is only ever a JSON value seen opaquely).
inline const json& AsJson(const JsonNode* node) {
    return *reinterpret_cast<const json*>(node);
}
inline const JsonNode* AsNode(const json& value) {
    return reinterpret_cast<const JsonNode*>(&value);
}

/// The state of one load: the files, the assets made from them (kept only if every file loads),
/// and the first problem.
struct AssetLoad {
    struct File {
        std::string path;
        json root;
        std::unique_ptr<ScriptableObject> asset;
    };

    std::vector<File> files;
    std::map<std::string, ScriptableObject*, std::less<>> staged;
    std::string currentFile;
    std::string error;
    std::vector<std::string> unknownKeys;

    bool Failed() const { return !error.empty(); }
    void Fail(std::string message) {
        if (error.empty()) error = std::move(message);
    }

    /// An asset of this load or of the database, by name.
    ScriptableObject* FindAsset(std::string_view name) const;

    /// First pass over one file: parse it, check "type" and "name", make the asset.
    void CreateAsset(SourceText& source);

    /// Reads "type" or "name" at the top of a file: a string that is not empty.
    bool ReadHeader(const json& root, const std::string& path, const char* key, const char* meaning,
                    std::string& out);

    std::string SourceOfStaged(const ScriptableObject* asset) const;

    /// Second pass over one file: read the asset's fields, resolving references.
    void ReadFields(File& file);

    /// Reload, first pass over one file: parse it and find the asset it made in an earlier load;
    /// a fresh asset of the same type is staged under the name (for the second pass to read into, so
    /// a broken file changes nothing).
    void StageReload(SourceText& source, std::vector<ScriptableObject*>& targets);

    /// Reload, second pass: reads a file that has read cleanly into the asset it made before.
    void ReadInto(File& file, ScriptableObject& target);

    /// Both passes of a load, one file after another.
    void Run(std::vector<SourceText>& sources);
};

} // namespace engine::detail
