#include "engine/core/AssetDatabase.h"

#include "engine/core/Debug.h"
#include "engine/core/StrictJson.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdint>
#include <exception>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <typeindex>
#include <unordered_map>

namespace engine {

using nlohmann::json;

namespace {

// ---- registered types -------------------------------------------------------------------------

struct TypeEntry {
    std::unique_ptr<ScriptableObject> (*factory)();
    const std::type_info* type;
};

struct TypeRegistry {
    std::map<std::string, TypeEntry, std::less<>> byName;
    std::unordered_map<std::type_index, std::string> nameByType;
};

// Function-local so that registrations made while the program starts find it constructed.
TypeRegistry& Types() {
    static TypeRegistry registry;
    return registry;
}

// ---- stored assets ----------------------------------------------------------------------------

struct StoredAsset {
    std::unique_ptr<ScriptableObject> asset;
    std::string source;
    std::uint64_t sequence = 0;
};

struct Store {
    std::map<std::string, StoredAsset, std::less<>> byName;
    std::vector<ScriptableObject*> ordered;
    bool orderStale = false;
    std::uint64_t nextSequence = 0;
};

Store& Assets() {
    static Store store;
    return store;
}

// ---- message helpers --------------------------------------------------------------------------

std::string Quoted(std::string_view text) {
    return "'" + std::string(text) + "'";
}

// How a JSON value is described after "found".
std::string Found(const json& node) {
    switch (node.type()) {
    case json::value_t::null:
        return "null";
    case json::value_t::boolean:
        return node.get<bool>() ? "true" : "false";
    case json::value_t::string: {
        std::string text = node.dump();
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

struct SourceText {
    std::string path;
    std::string text;
};

} // namespace

std::string AssetTypeName(const std::type_info& type) {
    const auto& names = Types().nameByType;
    if (auto it = names.find(std::type_index(type)); it != names.end()) return it->second;
    return ReadableTypeName(type);
}

// ---- one load ---------------------------------------------------------------------------------

namespace detail {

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
    ScriptableObject* FindAsset(std::string_view name) const {
        if (auto it = staged.find(name); it != staged.end()) return it->second;
        return AssetDatabase::FindByName(name);
    }

    /// First pass over one file: parse it, check "type" and "name", make the asset.
    void CreateAsset(SourceText& source) {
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

        const auto& types = Types().byName;
        auto type = types.find(typeName);
        if (type == types.end()) {
            Fail(path + ": unknown asset type " + Quoted(typeName) +
                 " (no asset type of that name is registered)");
            return;
        }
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
        staged[name] = asset.get();
        files.push_back(File{path, std::move(root), std::move(asset)});
    }

    bool ReadHeader(const json& root, const std::string& path, const char* key, const char* meaning,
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

    std::string SourceOfStaged(const ScriptableObject* asset) const {
        for (const File& f : files)
            if (f.asset.get() == asset) return f.path;
        return "another file";
    }

    /// Second pass over one file: read the asset's fields, resolving references.
    void ReadFields(File& file) {
        currentFile = file.path;
        unknownKeys.clear();
        AssetReader reader(*this, file.root, "");
        reader.used_ = {"type", "name"};
        file.asset->Deserialize(reader);
        if (Failed()) return;
        reader.Finish();
        if (unknownKeys.empty()) return;
        std::sort(unknownKeys.begin(), unknownKeys.end());
        std::string list;
        for (const std::string& key : unknownKeys)
            list += (list.empty() ? "" : ", ") + Quoted(key);
        Debug::LogWarning(file.path + ": ignoring unknown field" + (unknownKeys.size() > 1 ? "s " : " ") +
                          list);
    }

    /// Reload, first pass over one file: parse it and find the asset it made in an earlier load;
    /// a fresh asset of the same type is staged under the name (for the second pass to read into, so
    /// a broken file changes nothing).
    void StageReload(SourceText& source, std::vector<ScriptableObject*>& targets) {
        currentFile = source.path;
        json root;
        std::string problem;
        if (!ParseStrictJson(source.text, root, problem)) {
            Fail(source.path + ": " + problem);
            return;
        }
        if (!root.is_object()) {
            Fail(source.path +
                 ": expected a JSON object with \"type\" and \"name\" at the top level, found " +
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
        const auto& types = Types().byName;
        auto type = types.find(typeName);
        if (type == types.end() || *type->second.type != typeid(*existing)) {
            Fail(source.path + ": field 'type': " + Quoted(name) + " is a " +
                 AssetTypeName(typeid(*existing)) + ", found " + Quoted(typeName) +
                 " (a type changes at the next start)");
            return;
        }
        std::unique_ptr<ScriptableObject> fresh = type->second.factory();
        fresh->name = name;
        targets.push_back(existing);
        files.push_back(File{source.path, std::move(root), std::move(fresh)});
    }

    /// Reload, second pass: reads a file that has read cleanly into the asset it made before.
    void ReadInto(File& file, ScriptableObject& target) {
        currentFile = file.path;
        AssetReader reader(*this, file.root, "");
        reader.used_ = {"type", "name"};
        target.Deserialize(reader);
    }

    void Run(std::vector<SourceText>& sources) {
        for (SourceText& source : sources) {
            CreateAsset(source);
            if (Failed()) return;
        }
        for (File& file : files) {
            ReadFields(file);
            if (Failed()) return;
        }
    }
};

} // namespace detail

namespace {

AssetLoadResult LoadSources(std::vector<SourceText> sources) {
    std::stable_sort(sources.begin(), sources.end(),
                     [](const SourceText& a, const SourceText& b) { return a.path < b.path; });
    detail::AssetLoad load;
    try {
        load.Run(sources);
    } catch (const std::exception& e) {
        load.Fail(load.currentFile + ": " + e.what());
    }
    if (load.Failed()) return {false, load.error};

    Store& store = Assets();
    std::vector<ScriptableObject*> loaded;
    for (auto& file : load.files) {
        loaded.push_back(file.asset.get());
        std::string name = file.asset->name;
        store.byName[name] = StoredAsset{std::move(file.asset), file.path, store.nextSequence++};
    }
    store.orderStale = true;

    for (std::size_t i = 0; i < loaded.size(); ++i) {
        try {
            loaded[i]->OnEnable();
        } catch (const std::exception& e) {
            return {false,
                    load.files[i].path + ": OnEnable of " + Quoted(loaded[i]->name) + " failed: " + e.what()};
        }
    }
    return {};
}

bool ReadText(const std::filesystem::path& path, std::string& text) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::ostringstream content;
    content << in.rdbuf();
    if (in.bad()) return false;
    text = content.str();
    return true;
}

} // namespace

// ---- AssetReader ------------------------------------------------------------------------------

AssetReader::AssetReader(detail::AssetLoad& load, const json& object, std::string path)
    : load_(&load), object_(&object), path_(std::move(path)) {}

bool AssetReader::Has(std::string_view key) const {
    return object_->contains(key);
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

const json* AssetReader::Member(std::string_view key, bool required, Describer describe) {
    if (Failed()) return nullptr;
    auto it = object_->find(key);
    if (it == object_->end()) {
        if (required)
            load_->Fail(load_->currentFile + ": missing required field " + Quoted(PathOf(key)) + " (" +
                        describe() + ")");
        return nullptr;
    }
    used_.emplace_back(key);
    return &*it;
}

std::string AssetReader::PathOf(std::string_view key) const {
    return path_.empty() ? std::string(key) : path_ + "." + std::string(key);
}

std::string AssetReader::ItemPath(const std::string& listPath, std::size_t index) {
    return listPath + "[" + std::to_string(index) + "]";
}

void AssetReader::ReadScalar(const json& node, const std::string& path, int& out) {
    if (node.is_number_unsigned()) {
        auto v = node.get<std::uint64_t>();
        if (v <= static_cast<std::uint64_t>(INT_MAX)) {
            out = static_cast<int>(v);
            return;
        }
    } else if (node.is_number_integer()) {
        auto v = node.get<std::int64_t>();
        if (v >= INT_MIN && v <= INT_MAX) {
            out = static_cast<int>(v);
            return;
        }
    } else {
        Fail(path, "expected an integer, found " + Found(node));
        return;
    }
    Fail(path, "expected a 32-bit integer, found " + Found(node) + " (out of range)");
}

void AssetReader::ReadScalar(const json& node, const std::string& path, float& out) {
    if (!node.is_number()) {
        Fail(path, "expected a number, found " + Found(node));
        return;
    }
    double v = node.get<double>();
    if (!std::isfinite(v) || std::fabs(v) > FLT_MAX) {
        Fail(path, "expected a number, found " + Found(node) + " (too large for a float)");
        return;
    }
    out = static_cast<float>(v);
}

void AssetReader::ReadScalar(const json& node, const std::string& path, bool& out) {
    if (!node.is_boolean()) {
        Fail(path, "expected true or false, found " + Found(node));
        return;
    }
    out = node.get<bool>();
}

void AssetReader::ReadScalar(const json& node, const std::string& path, std::string& out) {
    if (!node.is_string()) {
        Fail(path, "expected a string, found " + Found(node));
        return;
    }
    out = node.get<std::string>();
}

bool AssetReader::ListSize(const json& node, const std::string& path, std::size_t& count) {
    if (!node.is_array()) {
        Fail(path, "expected a list, found " + Found(node));
        return false;
    }
    count = node.size();
    return true;
}

const json& AssetReader::ListItem(const json& list, std::size_t index) {
    return list[index];
}

bool AssetReader::CheckObject(const json& node, const std::string& path) {
    if (!node.is_object()) {
        Fail(path, "expected an object, found " + Found(node));
        return false;
    }
    return true;
}

bool AssetReader::FindReferencedAsset(const json& node, const std::string& path,
                                      const std::type_info& expected, ScriptableObject*& target) {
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

bool AssetReader::ReadName(const json& node, const std::string& path, const std::type_info& kind,
                           std::string& name, bool& none) {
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
    load_->Fail(load_->currentFile + ": field " + Quoted(path) + ": " + problem);
}

void AssetReader::Finish() {
    if (Failed()) return;
    for (const auto& [key, value] : object_->items())
        if (std::find(used_.begin(), used_.end(), key) == used_.end())
            load_->unknownKeys.push_back(PathOf(key));
}

// ---- AssetDatabase ----------------------------------------------------------------------------

void AssetDatabase::RegisterFactory(std::string typeName, const std::type_info& type, Factory factory) {
    TypeRegistry& types = Types();
    if (auto it = types.byName.find(typeName); it != types.byName.end()) {
        if (*it->second.type != type)
            Debug::LogError("asset type name " + Quoted(typeName) + " is already registered for " +
                            ReadableTypeName(*it->second.type) + "; " + ReadableTypeName(type) +
                            " is not registered under it");
        return;
    }
    types.byName.emplace(typeName, TypeEntry{factory, &type});
    types.nameByType.emplace(std::type_index(type), std::move(typeName));
}

bool AssetDatabase::IsTypeRegistered(std::string_view typeName) {
    return Types().byName.count(typeName) > 0;
}

AssetLoadResult AssetDatabase::LoadDirectory(const std::string& path) {
    namespace fs = std::filesystem;
    std::error_code ec;
    if (!fs::is_directory(path, ec))
        return {false, "asset folder " + Quoted(path) + " does not exist or is not a folder"};
    std::vector<SourceText> sources;
    fs::recursive_directory_iterator it(path, ec), end;
    for (; !ec && it != end; it.increment(ec)) {
        if (!it->is_regular_file(ec) || it->path().extension() != ".json") continue;
        SourceText source{it->path().generic_string(), {}};
        if (!ReadText(it->path(), source.text)) return {false, "cannot read " + Quoted(source.path)};
        sources.push_back(std::move(source));
    }
    if (ec) return {false, "cannot list asset folder " + Quoted(path) + ": " + ec.message()};
    return LoadSources(std::move(sources));
}

AssetLoadResult AssetDatabase::LoadFile(const std::string& path) {
    SourceText source{path, {}};
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec) || !ReadText(path, source.text))
        return {false, "cannot read asset file " + Quoted(path)};
    std::vector<SourceText> sources;
    sources.push_back(std::move(source));
    return LoadSources(std::move(sources));
}

AssetLoadResult AssetDatabase::LoadFromString(std::string_view text, std::string virtualFileName) {
    std::vector<SourceText> sources;
    sources.push_back(SourceText{std::move(virtualFileName), std::string(text)});
    return LoadSources(std::move(sources));
}

AssetLoadResult AssetDatabase::ReloadFromStrings(const std::vector<AssetText>& texts) {
    detail::AssetLoad load;
    std::vector<ScriptableObject*> targets;
    try {
        for (const AssetText& text : texts) {
            SourceText source{text.fileName, text.json};
            load.StageReload(source, targets);
            if (load.Failed()) break;
        }
        // Read every file into a fresh copy first: references resolve against the database as it is.
        for (auto& file : load.files) {
            if (load.Failed()) break;
            load.ReadFields(file);
        }
        if (load.Failed()) return {false, load.error};
        // Every file reads cleanly: read them again, into the assets themselves.
        for (std::size_t i = 0; i < load.files.size(); ++i)
            load.ReadInto(load.files[i], *targets[i]);
    } catch (const std::exception& e) {
        load.Fail(load.currentFile + ": " + e.what());
    }
    if (load.Failed()) return {false, load.error};
    return {};
}

AssetLoadResult AssetDatabase::LoadFromStrings(const std::vector<AssetText>& files) {
    std::vector<SourceText> sources;
    for (const AssetText& f : files)
        sources.push_back(SourceText{f.fileName, f.json});
    return LoadSources(std::move(sources));
}

bool AssetDatabase::Adopt(std::unique_ptr<ScriptableObject> asset) {
    Store& store = Assets();
    if (asset->name.empty()) {
        Debug::LogError("AssetDatabase::Create: an asset needs a name");
        return false;
    }
    if (store.byName.count(asset->name)) {
        Debug::LogError("AssetDatabase::Create: an asset named " + Quoted(asset->name) + " already exists");
        return false;
    }
    std::string name = asset->name;
    store.byName[name] = StoredAsset{std::move(asset), "", store.nextSequence++};
    store.orderStale = true;
    return true;
}

ScriptableObject* AssetDatabase::FindByName(std::string_view name) {
    const auto& byName = Assets().byName;
    auto it = byName.find(name);
    return it == byName.end() ? nullptr : it->second.asset.get();
}

const std::vector<ScriptableObject*>& AssetDatabase::Ordered() {
    Store& store = Assets();
    if (store.orderStale) {
        std::vector<const StoredAsset*> all;
        for (const auto& [name, stored] : store.byName)
            all.push_back(&stored);
        std::sort(all.begin(), all.end(), [](const StoredAsset* a, const StoredAsset* b) {
            if (a->source != b->source) return a->source < b->source;
            return a->sequence < b->sequence;
        });
        store.ordered.clear();
        for (const StoredAsset* stored : all)
            store.ordered.push_back(stored->asset.get());
        store.orderStale = false;
    }
    return store.ordered;
}

std::size_t AssetDatabase::Count() {
    return Assets().byName.size();
}

std::string AssetDatabase::SourceOf(const ScriptableObject* asset) {
    if (!asset) return "";
    const auto& byName = Assets().byName;
    auto it = byName.find(asset->name);
    return it != byName.end() && it->second.asset.get() == asset ? it->second.source : "";
}

void AssetDatabase::Clear() {
    Store& store = Assets();
    store.byName.clear();
    store.ordered.clear();
    store.orderStale = false;
}

} // namespace engine
