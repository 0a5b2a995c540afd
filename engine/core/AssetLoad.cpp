/*
 * Turns JSON texts into assets in two passes that share one AssetLoad. The first parses each text
 * and makes a default-valued asset; the second reads the fields once every name exists, so files
 * may refer to each other in any order. A reload builds fresh objects with StageReload, while
 * ReadInto writes to the assets already in the database. Problems go through Fail, which keeps the
 * first message, and Failed is tested before the next step.
 */
#include "engine/core/AssetLoad.h"

#include "engine/core/Debug.h"
#include "engine/core/JsonFields.h"
#include "engine/core/StrictJson.h"

#include <algorithm>

namespace engine::detail {

using jsonfields::Found;
using jsonfields::Quoted;

// CreateAsset refuses a name found in either place, so a full load never has two candidates here.
ScriptableObject* AssetLoad::FindAsset(std::string_view name) const {
    if (auto it = staged.find(name); it != staged.end()) return it->second;
    return AssetDatabase::FindByName(name);
}

void AssetLoad::CreateAsset(SourceText& source) {
    currentFile = source.path;
    const std::string& path = source.path;
    if (source.text.find_first_not_of(" \t\r\n") == std::string::npos) {
        Fail(path + ": the file is empty (expected a JSON object with \"type\" and \"name\")");
        return;
    }
    json root;
    std::string problem;
    if (!ParseStrictJson(source.text, root, problem)) {
        Fail(path + ": " + problem);
        return;
    }
    if (!root.is_object()) {
        Fail(path + ": expected a JSON object with \"type\" and \"name\" at the top level, found " +
             Found(root));
        return;
    }
    std::string typeName, name;
    if (!ReadHeader(root, path, "type", "the asset type's name", typeName)) return;
    if (!ReadHeader(root, path, "name", "the asset's name", name)) return;

    const auto& types = RegisteredAssetTypes();
    auto type = types.find(typeName);
    if (type == types.end()) {
        Fail(path + ": unknown asset type " + Quoted(typeName) +
             " (no asset type of that name is registered)");
        return;
    }
    // Catches a clash inside one load: if a.json and b.json both give "Chapter1", the second fails
    // and its message names a.json.
    if (auto it = staged.find(name); it != staged.end()) {
        Fail(path + ": duplicate asset name " + Quoted(name) + " (also in " + SourceOfStaged(it->second) +
             ")");
        return;
    }
    if (ScriptableObject* existing = AssetDatabase::FindByName(name)) {
        std::string other = AssetDatabase::SourceOf(existing);
        Fail(path + ": duplicate asset name " + Quoted(name) + " (" +
             (other.empty() ? std::string("an asset made in code already has it") : "also in " + other) +
             ")");
        return;
    }
    std::unique_ptr<ScriptableObject> asset = type->second.factory();
    asset->name = name;
    // The raw pointer is taken before the move below empties `asset`. It stays valid when `files`
    // grows, since the owning pointers move but the assets do not.
    staged[name] = asset.get();
    files.push_back(File{path, std::move(root), std::move(asset)});
}

bool AssetLoad::ReadHeader(const json& root, const std::string& path, const char* key, const char* meaning,
                           std::string& out) {
    auto it = root.find(key);
    if (it == root.end()) {
        Fail(path + ": missing \"" + key + "\" (" + meaning + ", a string)");
        return false;
    }
    if (!it->is_string()) {
        Fail(path + ": field '" + key + "': expected a string, found " + Found(*it));
        return false;
    }
    out = it->get<std::string>();
    if (out.empty()) {
        Fail(path + ": field '" + key + "': must not be empty");
        return false;
    }
    return true;
}

std::string AssetLoad::SourceOfStaged(const ScriptableObject* asset) const {
    for (const File& f : files)
        if (f.asset.get() == asset) return f.path;
    return "another file";
}

void AssetLoad::ReadFields(File& file) {
    currentFile = file.path;
    unknownKeys.clear();
    AssetReader reader(*this, AsNode(file.root), "");
    // CreateAsset has already read these two keys, so they are entered as used before Deserialize
    // runs.
    reader.used_ = {"type", "name"};
    file.asset->Deserialize(reader);
    if (Failed()) return;
    reader.Finish();
    if (unknownKeys.empty()) return;
    std::sort(unknownKeys.begin(), unknownKeys.end());
    std::string list;
    for (const std::string& key : unknownKeys)
        list += (list.empty() ? "" : ", ") + Quoted(key);
    Debug::LogWarning(file.path + ": ignoring unknown field" + (unknownKeys.size() > 1 ? "s " : " ") + list);
}

// Nothing is entered in `staged`, so references between reloaded files resolve to the live assets,
// not to the fresh copies. `targets` and `files` grow together, which pairs each File with the
// asset to update.
void AssetLoad::StageReload(SourceText& source, std::vector<ScriptableObject*>& targets) {
    currentFile = source.path;
    json root;
    std::string problem;
    if (!ParseStrictJson(source.text, root, problem)) {
        Fail(source.path + ": " + problem);
        return;
    }
    if (!root.is_object()) {
        Fail(source.path + ": expected a JSON object with \"type\" and \"name\" at the top level, found " +
             Found(root));
        return;
    }
    std::string typeName, name;
    if (!ReadHeader(root, source.path, "type", "the asset type's name", typeName)) return;
    if (!ReadHeader(root, source.path, "name", "the asset's name", name)) return;
    ScriptableObject* existing = AssetDatabase::FindByName(name);
    if (!existing || AssetDatabase::SourceOf(existing) != source.path) {
        Fail(source.path + ": names " + Quoted(name) +
             ", which no earlier load made from this file (new assets and renames are read at the next "
             "start)");
        return;
    }
    const auto& types = RegisteredAssetTypes();
    auto type = types.find(typeName);
    // Compares the exact dynamic type, so a base or derived type is refused too. The null check
    // above must come first, because typeid needs a real object here.
    if (type == types.end() || *type->second.type != typeid(*existing)) {
        Fail(source.path + ": field 'type': " + Quoted(name) + " is a " + AssetTypeName(typeid(*existing)) +
             ", found " + Quoted(typeName) + " (a type changes at the next start)");
        return;
    }
    std::unique_ptr<ScriptableObject> fresh = type->second.factory();
    fresh->name = name;
    targets.push_back(existing);
    files.push_back(File{source.path, std::move(root), std::move(fresh)});
}

// The target is not reset first: if a file gives only `enemyHealth`, the other fields keep their
// run-time values. Call this only after the same file has read cleanly into its fresh copy, since
// values written before a failure are not undone.
void AssetLoad::ReadInto(File& file, ScriptableObject& target) {
    currentFile = file.path;
    AssetReader reader(*this, AsNode(file.root), "");
    reader.used_ = {"type", "name"};
    target.Deserialize(reader);
}

void AssetLoad::Run(std::vector<SourceText>& sources) {
    for (SourceText& source : sources) {
        CreateAsset(source);
        if (Failed()) return;
    }
    // Starts only when all assets exist. `files` must not grow during this loop, because readers
    // point into each File's `root`.
    for (File& file : files) {
        ReadFields(file);
        if (Failed()) return;
    }
}

} // namespace engine::detail
