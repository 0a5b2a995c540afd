/*
 * Keeps two process-wide tables, the registered asset types and the stored assets by name, and
 * fills the second from JSON. The load calls gather texts with their paths and hand them to
 * LoadSources, which reads the whole batch through detail::AssetLoad, stores it only if no file
 * failed, and then enables its assets. Reloading instead writes new values into assets that exist
 * already. Lookups by name go straight to the map, while the ordered list is rebuilt on demand
 * after a change.
 */
#include "engine/core/AssetDatabase.h"

#include "engine/core/AssetLoad.h"
#include "engine/core/Debug.h"
#include "engine/core/JsonFields.h"

#include <algorithm>
#include <cstdint>
#include <exception>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <typeindex>
#include <unordered_map>

namespace engine {

namespace {

// ---- registered types -------------------------------------------------------------------------

struct TypeRegistry {
    // The transparent comparator lets a string_view be looked up without building a string.
    std::map<std::string, detail::AssetTypeEntry, std::less<>> byName;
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

// The map owns the assets; ordered is a cache of bare pointers to them. Code that adds to the map
// must set orderStale, or Ordered keeps returning the old list.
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

} // namespace

std::string AssetTypeName(const std::type_info& type) {
    const auto& names = Types().nameByType;
    if (auto it = names.find(std::type_index(type)); it != names.end()) return it->second;
    return ReadableTypeName(type);
}

namespace detail {

const std::map<std::string, AssetTypeEntry, std::less<>>& RegisteredAssetTypes() {
    return Types().byName;
}

} // namespace detail

namespace {

using detail::SourceText;
using jsonfields::Quoted;

// Sorting by path makes the result independent of how the folder was listed. A failed read returns
// before the storing loop, so nothing of the batch is kept.
AssetLoadResult LoadSources(std::vector<SourceText> sources) {
    std::stable_sort(sources.begin(), sources.end(),
                     [](const SourceText& a, const SourceText& b) { return a.path < b.path; });
    detail::AssetLoad load;
    try {
        load.Run(sources);
    } catch (const std::exception& e) {
        load.Fail(load.currentFile + ": " + e.what());
    }
    if (load.Failed()) return AssetLoadResult::Fail(load.error);

    Store& store = Assets();
    std::vector<ScriptableObject*> loaded;
    for (auto& file : load.files) {
        loaded.push_back(file.asset.get());
        // Copied first because the right side of the assignment below is evaluated before the
        // subscript and moves the asset away.
        std::string name = file.asset->name;
        store.byName[name] = StoredAsset{std::move(file.asset), file.path, store.nextSequence++};
    }
    store.orderStale = true;

    // A separate pass, so an OnEnable can find every asset of the batch whatever the file order.
    for (std::size_t i = 0; i < loaded.size(); ++i) {
        try {
            loaded[i]->OnEnable();
        } catch (const std::exception& e) {
            return AssetLoadResult::Fail(load.files[i].path + ": OnEnable of " + Quoted(loaded[i]->name) +
                                         " failed: " + e.what());
        }
    }
    return AssetLoadResult::Ok();
}

bool ReadText(const std::filesystem::path& path, std::string& text) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::ostringstream content;
    // An empty file sets the fail bit on content, not on the input, and so reads as empty text.
    content << in.rdbuf();
    if (in.bad()) return false;
    text = content.str();
    return true;
}

} // namespace

// ---- AssetDatabase ----------------------------------------------------------------------------

void AssetDatabase::RegisterFactory(std::string typeName, const std::type_info& type, Factory factory) {
    TypeRegistry& types = Types();
    // Registering the same type under its name again does nothing; for a different type an error
    // is logged and the first one stays.
    if (auto it = types.byName.find(typeName); it != types.byName.end()) {
        if (*it->second.type != type)
            Debug::LogError("asset type name " + Quoted(typeName) + " is already registered for " +
                            ReadableTypeName(*it->second.type) + "; " + ReadableTypeName(type) +
                            " is not registered under it");
        return;
    }
    types.byName.emplace(typeName, detail::AssetTypeEntry{factory, &type});
    // The name is moved only here, after the first table has copied it. A type registered under
    // two names keeps the first for this reverse lookup.
    types.nameByType.emplace(std::type_index(type), std::move(typeName));
}

bool AssetDatabase::IsTypeRegistered(std::string_view typeName) {
    return Types().byName.count(typeName) > 0;
}

AssetLoadResult AssetDatabase::LoadDirectory(const std::string& path) {
    namespace fs = std::filesystem;
    std::error_code ec;
    if (!fs::is_directory(path, ec))
        return AssetLoadResult::Fail("asset folder " + Quoted(path) + " does not exist or is not a folder");
    std::vector<SourceText> sources;
    fs::recursive_directory_iterator it(path, ec), end;
    // increment reports trouble through ec where ++ would throw; the check after the loop catches
    // that and a failure to open the folder.
    for (; !ec && it != end; it.increment(ec)) {
        if (!it->is_regular_file(ec) || it->path().extension() != ".json") continue;
        SourceText source{it->path().generic_string(), {}};
        if (!ReadText(it->path(), source.text))
            return AssetLoadResult::Fail("cannot read " + Quoted(source.path));
        sources.push_back(std::move(source));
    }
    if (ec) return AssetLoadResult::Fail("cannot list asset folder " + Quoted(path) + ": " + ec.message());
    return LoadSources(std::move(sources));
}

AssetLoadResult AssetDatabase::LoadFile(const std::string& path) {
    SourceText source{path, {}};
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec) || !ReadText(path, source.text))
        return AssetLoadResult::Fail("cannot read asset file " + Quoted(path));
    std::vector<SourceText> sources;
    sources.push_back(std::move(source));
    return LoadSources(std::move(sources));
}

AssetLoadResult AssetDatabase::LoadFromString(std::string_view text, std::string virtualFileName) {
    std::vector<SourceText> sources;
    sources.push_back(SourceText{std::move(virtualFileName), std::string(text)});
    return LoadSources(std::move(sources));
}

// The assets are changed in place, so they keep their addresses and pointers to them stay valid. A
// failure in the trial pass returns before the second pass starts. The last loop pairs files[i]
// with targets[i], so StageReload has to fill both lists in step.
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
        if (load.Failed()) return AssetLoadResult::Fail(load.error);
        // Every file reads cleanly: read them again, into the assets themselves.
        for (std::size_t i = 0; i < load.files.size(); ++i)
            load.ReadInto(load.files[i], *targets[i]);
    } catch (const std::exception& e) {
        load.Fail(load.currentFile + ": " + e.what());
    }
    if (load.Failed()) return AssetLoadResult::Fail(load.error);
    return AssetLoadResult::Ok();
}

AssetLoadResult AssetDatabase::LoadFromStrings(const std::vector<AssetText>& files) {
    std::vector<SourceText> sources;
    for (const AssetText& f : files)
        sources.push_back(SourceText{f.fileName, f.json});
    return LoadSources(std::move(sources));
}

// Takes ownership, so a refused asset is destroyed rather than handed back. The pointer must not
// be null, as the name is read at once.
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

// Returns the cache itself, so a later rebuild or Clear changes the list under a caller that still
// holds it.
const std::vector<ScriptableObject*>& AssetDatabase::Ordered() {
    Store& store = Assets();
    if (store.orderStale) {
        std::vector<const StoredAsset*> all;
        for (const auto& [name, stored] : store.byName)
            all.push_back(&stored);
        // By path, then by order of arrival: assets with an empty source come first, and
        // item10.json precedes item2.json because paths compare as text.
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
    // The pointer check keeps an object that only shares a stored asset's name, such as a copy,
    // from being given that asset's file.
    return it != byName.end() && it->second.asset.get() == asset ? it->second.source : "";
}

// Destroys the assets, so pointers handed out earlier dangle. Registered types stay, and the
// sequence numbers carry on.
void AssetDatabase::Clear() {
    Store& store = Assets();
    store.byName.clear();
    store.ordered.clear();
    store.orderStale = false;
}

} // namespace engine
