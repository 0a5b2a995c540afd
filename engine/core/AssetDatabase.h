#pragma once

// Data assets on disk and in memory.
//
// Files. Every `assets/**/*.json` file holds one asset: a JSON object with "type" (the registered
// asset type), "name" (unique across the whole database) and the asset's fields:
//
//     { "type": "ChapterData", "name": "Chapter1", "floorCount": 5, "enemyHealth": 40,
//       "chapterIcon": "chapter1",                       // a sprite, by registered name
//       "nextChapter": "Chapter2",                       // another asset, by name
//       "chapterRewards": [ { "rewardValue": 50, "targetResource": "Coins" } ] }
//
// Comments (// and /* */) are allowed. Fields are optional: a field the file leaves out keeps its
// C++ default, since designers write only what differs; `RequiredField` marks the few that must be
// given. A key that no `Deserialize` reads is reported as one warning per file, not an error.
// `null` for a reference means "no asset".
//
// Loading. `LoadDirectory` reads every file (sorted by path), then creates every asset, then reads
// each asset's fields, resolving references by name against the assets of the same load and those
// already in the database, so files may refer to each other in any order (cycles included). Then
// `OnEnable` runs on each new asset, in file order. The first problem found (malformed JSON, a
// field of the wrong type, an unknown type, a duplicate name, a missing or wrongly typed
// reference, ...) fails the whole load with one message naming the file, the field path (e.g.
// `rewards[2].amount`), what was expected and what was found; nothing of a failed load is kept.
// No exception leaves the loader.
//
// Registering asset types. `REGISTER_ASSET(ChapterData)` at namespace scope in the type's .cpp
// registers it under "ChapterData" when the program starts (a namespace qualifier in the argument is
// dropped from the name). Caution: the game is a static library, and the linker leaves out any of
// its object files that nothing else refers to, together with the registration inside it. A type
// that code names elsewhere (`Find<ChapterData>`, a constructor, a method) is always kept; one that
// only its JSON files mention may be dropped, and loading then fails with "unknown asset type". The
// sure way is an explicit `AssetDatabase::RegisterAssetType<ChapterData>("ChapterData")` in a
// registration function that the game calls at start-up, before loading; registering the same type
// under the same name again is harmless, so the macro and the explicit call can coexist.
//
// Tests make assets in code with `AssetDatabase::Create<T>("Name")` and empty the database with
// `Clear()`.

#include "engine/core/NamedRegistry.h"
#include "engine/core/ScriptableObject.h"

#include "engine/core/Result.h"

#include <concepts>
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <vector>

namespace engine {

/// Outcome of a load: ok, or the first problem found, one message naming the file, the field and
/// what was expected (when not ok, the database is as it was before the load).
using AssetLoadResult = Result<void>;

/// One asset file given as text (tests): the name used in messages and ordering, and its JSON.
struct AssetText {
    /// Stands in for the file path.
    std::string fileName;
    /// The file's content.
    std::string json;
};

/// The asset type's registered name ("ChapterData"), or its C++ name when it is not registered.
std::string AssetTypeName(const std::type_info& type);

class AssetReader;

namespace detail {
struct AssetLoad;
/// A value inside a data file being read; only the loader sees what it is.
struct JsonNode;
template <typename T> struct IsVector : std::false_type {};
template <typename T, typename A> struct IsVector<std::vector<T, A>> : std::true_type {};
template <typename T> inline constexpr bool AlwaysFalse = false;

/// "Vantor::Challenge" → "Challenge": the name `REGISTER_ASSET` registers.
inline std::string UnqualifiedName(std::string_view written) {
    if (auto colons = written.rfind("::"); colons != std::string_view::npos)
        written.remove_prefix(colons + 2);
    while (!written.empty() && written.front() == ' ')
        written.remove_prefix(1);
    return std::string(written);
}
} // namespace detail

/// A plain record inside an asset (a reward entry, a value pack): a default-constructible type with
/// `void Deserialize(AssetReader&)` that is not an asset itself. It is read from a JSON object.
template <typename T>
concept AssetRecord = !std::is_base_of_v<ScriptableObject, T> && std::default_initializable<T> &&
                      requires(T & record, AssetReader& reader) {
    record.Deserialize(reader);
};

/// What an asset's (or a record's) `Deserialize` receives: reads named fields from its JSON object.
/// Supported field types: int, float (JSON integers accepted), bool, std::string, records
/// (`AssetRecord`), pointers to other assets (`T*` with T derived from ScriptableObject, given by
/// name and type-checked), and std::vector of any of these, nested lists included. Things that are
/// not assets (sprites, clips, templates) are read with `FieldNamed` from `NamedRegistry<T>`.
/// After the first problem the load has failed and every further read does nothing.
class AssetReader {
public:
    AssetReader(const AssetReader&) = delete;
    AssetReader& operator=(const AssetReader&) = delete;

    /// Reads an optional field (absent: `value` keeps its default); true when present and read.
    template <typename T> bool Field(std::string_view key, T& value) { return ReadField(key, value, false); }
    /// Reads a field the file must give; its absence fails the load.
    template <typename T> bool RequiredField(std::string_view key, T& value) {
        return ReadField(key, value, true);
    }

    /// Reads a name and resolves it in `NamedRegistry<T>` (null means none); optional like `Field`.
    template <typename T> bool FieldNamed(std::string_view key, T*& value) {
        return ReadNamedField(key, value, false);
    }
    /// Reads a list of names, each resolved in `NamedRegistry<T>`.
    template <typename T> bool FieldNamed(std::string_view key, std::vector<T*>& values) {
        return ReadNamedField(key, values, false);
    }
    /// `FieldNamed` for a field the file must give.
    template <typename T> bool RequiredFieldNamed(std::string_view key, T*& value) {
        return ReadNamedField(key, value, true);
    }
    /// `FieldNamed` for a list the file must give.
    template <typename T> bool RequiredFieldNamed(std::string_view key, std::vector<T*>& values) {
        return ReadNamedField(key, values, true);
    }

    /// Whether the JSON object has the key (reading nothing).
    bool Has(std::string_view key) const;
    /// Fails the load with a problem of a field's value that its type cannot catch ("must be at least 1").
    void ReportError(std::string_view key, std::string_view problem);
    /// The file being read, as shown in messages.
    const std::string& FileName() const;
    /// Whether the load has already failed.
    bool Failed() const;

private:
    friend struct detail::AssetLoad;
    using Describer = std::string (*)();

    AssetReader(detail::AssetLoad& load, const detail::JsonNode* object, std::string path);

    template <typename T> bool ReadField(std::string_view key, T& value, bool required) {
        const detail::JsonNode* node = Member(key, required, &Describe<T>);
        if (!node) return false;
        ReadValue(node, PathOf(key), value);
        return !Failed();
    }

    template <typename T> bool ReadNamedField(std::string_view key, T& value, bool required) {
        const detail::JsonNode* node = Member(key, required, &DescribeNamed<T>);
        if (!node) return false;
        if constexpr (detail::IsVector<T>::value) {
            std::size_t count = 0;
            if (!ListSize(node, PathOf(key), count)) return false;
            T items;
            for (std::size_t i = 0; i < count; ++i) {
                typename T::value_type item = nullptr;
                ReadNamedValue(ListItem(node, i), ItemPath(PathOf(key), i), item);
                if (Failed()) return false;
                items.push_back(item);
            }
            value = std::move(items);
        } else {
            ReadNamedValue(node, PathOf(key), value);
        }
        return !Failed();
    }

    template <typename T> void ReadValue(const detail::JsonNode* node, const std::string& path, T& out) {
        if constexpr (std::is_same_v<T, int> || std::is_same_v<T, float> || std::is_same_v<T, bool> ||
                      std::is_same_v<T, std::string>) {
            ReadScalar(node, path, out);
        } else if constexpr (detail::IsVector<T>::value) {
            std::size_t count = 0;
            if (!ListSize(node, path, count)) return;
            T items;
            items.reserve(count);
            for (std::size_t i = 0; i < count; ++i) {
                typename T::value_type item{};
                ReadValue(ListItem(node, i), ItemPath(path, i), item);
                if (Failed()) return;
                items.push_back(std::move(item));
            }
            out = std::move(items);
        } else if constexpr (std::is_pointer_v<T>) {
            using Target = std::remove_pointer_t<T>;
            static_assert(
                std::is_base_of_v<ScriptableObject, Target>,
                "Field(key, T*&) refers to another data asset; use FieldNamed for sprites, clips and "
                "templates");
            ScriptableObject* target = nullptr;
            if (!FindReferencedAsset(node, path, typeid(Target), target)) return;
            if (!target) {
                out = nullptr;
                return;
            }
            if (auto* typed = dynamic_cast<Target*>(target))
                out = typed;
            else
                FailWrongAssetType(path, *target, typeid(Target));
        } else if constexpr (AssetRecord<T>) {
            if (!CheckObject(node, path)) return;
            AssetReader child(*load_, node, path);
            out.Deserialize(child);
            child.Finish();
        } else {
            static_assert(detail::AlwaysFalse<T>,
                          "unsupported field type: use int, float, bool, std::string, a "
                          "record with Deserialize(AssetReader&), an asset pointer or a "
                          "std::vector of these");
        }
    }

    template <typename T>
    void ReadNamedValue(const detail::JsonNode* node, const std::string& path, T*& out) {
        using Item = std::remove_const_t<T>;
        std::string name;
        bool none = false;
        if (!ReadName(node, path, typeid(Item), name, none)) return;
        if (none) {
            out = nullptr;
            return;
        }
        if (Item* item = NamedRegistry<Item>::Find(name))
            out = item;
        else
            FailUnregisteredName(path, name, typeid(Item), NamedRegistry<Item>::Names());
    }

    template <typename T> static std::string Describe() {
        if constexpr (std::is_same_v<T, int>)
            return "an integer";
        else if constexpr (std::is_same_v<T, float>)
            return "a number";
        else if constexpr (std::is_same_v<T, bool>)
            return "true or false";
        else if constexpr (std::is_same_v<T, std::string>)
            return "a string";
        else if constexpr (detail::IsVector<T>::value)
            return "a list";
        else if constexpr (std::is_pointer_v<T>)
            return "the name of a " + AssetTypeName(typeid(std::remove_pointer_t<T>)) + " asset";
        else
            return "an object";
    }

    template <typename T> static std::string DescribeNamed() {
        if constexpr (detail::IsVector<T>::value)
            return "a list of names";
        else
            return "the name of a registered " + ReadableTypeName(typeid(std::remove_pointer_t<T>));
    }

    const detail::JsonNode* Member(std::string_view key, bool required, Describer describe);
    std::string PathOf(std::string_view key) const;
    static std::string ItemPath(const std::string& listPath, std::size_t index);
    void ReadScalar(const detail::JsonNode* node, const std::string& path, int& out);
    void ReadScalar(const detail::JsonNode* node, const std::string& path, float& out);
    void ReadScalar(const detail::JsonNode* node, const std::string& path, bool& out);
    void ReadScalar(const detail::JsonNode* node, const std::string& path, std::string& out);
    bool ListSize(const detail::JsonNode* node, const std::string& path, std::size_t& count);
    static const detail::JsonNode* ListItem(const detail::JsonNode* list, std::size_t index);
    bool CheckObject(const detail::JsonNode* node, const std::string& path);
    bool FindReferencedAsset(const detail::JsonNode* node, const std::string& path,
                             const std::type_info& expected, ScriptableObject*& target);
    void FailWrongAssetType(const std::string& path, const ScriptableObject& target,
                            const std::type_info& expected);
    bool ReadName(const detail::JsonNode* node, const std::string& path, const std::type_info& kind,
                  std::string& name, bool& none);
    void FailUnregisteredName(const std::string& path, const std::string& name, const std::type_info& kind,
                              const std::vector<std::string>& registered);
    void Fail(const std::string& path, const std::string& problem);
    void Finish();

    detail::AssetLoad* load_;
    const detail::JsonNode* object_;
    std::string path_;
    std::vector<std::string> used_;
};

/// Every data asset of the run: the type registry, the loader and the lookups. Assets are owned here
/// and outlive scenes; pointers to them stay valid until `Clear()`.
class AssetDatabase {
public:
    /// Makes asset type T loadable as `"type": typeName`. Registering the same type under the same
    /// name again does nothing; another type under a taken name is refused with an error log line.
    template <typename T> static void RegisterAssetType(std::string typeName) {
        static_assert(std::is_base_of_v<ScriptableObject, T>,
                      "asset types derive from engine::ScriptableObject");
        static_assert(std::default_initializable<T> && !std::is_abstract_v<T>,
                      "asset types must be concrete and default-constructible");
        RegisterFactory(std::move(typeName), typeid(T),
                        []() -> std::unique_ptr<ScriptableObject> { return std::make_unique<T>(); });
    }
    /// Whether some type is registered under that name.
    static bool IsTypeRegistered(std::string_view typeName);

    /// Loads every `*.json` file under the folder, recursively (other files are ignored).
    static AssetLoadResult LoadDirectory(const std::string& path);
    /// Loads one file.
    static AssetLoadResult LoadFile(const std::string& path);
    /// Loads one asset from text; `virtualFileName` stands in for its path in messages and ordering.
    static AssetLoadResult LoadFromString(std::string_view json, std::string virtualFileName);
    /// Loads several assets from text as one load, so they may refer to each other.
    static AssetLoadResult LoadFromStrings(const std::vector<AssetText>& files);

    /// Reads asset files again into the assets they made (a designer's edit while the game runs);
    /// each text's `fileName` is the path the asset was first loaded from.
    /// Every asset object stays where it is, so pointers to it stay valid, and keeps its run-time
    /// state: the fields a file gives are read anew, the ones it leaves out keep their current value,
    /// and `OnEnable` does not run again. All or nothing: when a file is broken, names an asset that
    /// no earlier load made from it, or changes an asset's type, nothing changes and the result says
    /// why, naming the file and the field.
    static AssetLoadResult ReloadFromStrings(const std::vector<AssetText>& files);

    /// Makes a default-valued asset named `name`, owned by the database, without reading any file
    /// and without calling `OnEnable` (tests set the fields, then call it when they need it).
    /// A name already taken logs an error and gives nullptr.
    template <typename T> static T* Create(std::string name) {
        static_assert(std::is_base_of_v<ScriptableObject, T>, "assets derive from engine::ScriptableObject");
        auto asset = std::make_unique<T>();
        T* typed = asset.get();
        asset->name = std::move(name);
        return Adopt(std::move(asset)) ? typed : nullptr;
    }

    /// The asset of that name when it is a T (or derives from T); nullptr otherwise.
    template <typename T> static T* Find(std::string_view name) { return dynamic_cast<T*>(FindByName(name)); }
    /// Every asset that is a T, ordered by file path (assets made in code first, in creation order).
    template <typename T> static std::vector<T*> FindAll() {
        std::vector<T*> found;
        for (ScriptableObject* asset : Ordered())
            if (auto* typed = dynamic_cast<T*>(asset)) found.push_back(typed);
        return found;
    }
    /// How many assets the database holds.
    static std::size_t Count();
    /// The file an asset came from ("" for assets made in code or not in the database).
    static std::string SourceOf(const ScriptableObject* asset);

    /// Destroys every asset (tests; pointers to assets dangle afterwards). Registered types stay.
    static void Clear();

private:
    friend struct detail::AssetLoad;
    using Factory = std::unique_ptr<ScriptableObject> (*)();

    static void RegisterFactory(std::string typeName, const std::type_info& type, Factory factory);
    static bool Adopt(std::unique_ptr<ScriptableObject> asset);
    static ScriptableObject* FindByName(std::string_view name);
    static const std::vector<ScriptableObject*>& Ordered();
};

} // namespace engine

#define HB_ASSET_CONCAT_INNER(a, b) a##b
#define HB_ASSET_CONCAT(a, b) HB_ASSET_CONCAT_INNER(a, b)

/// Registers an asset type under its unqualified class name when the program starts (see the
/// caution about static libraries at the top of this file). Use at namespace scope in the type's .cpp.
#define REGISTER_ASSET(TypeName)                                                                             \
    [[maybe_unused]] static const bool HB_ASSET_CONCAT(hbAssetTypeRegistered_, __LINE__) =                   \
        (::engine::AssetDatabase::RegisterAssetType<TypeName>(::engine::detail::UnqualifiedName(#TypeName)), \
         true);
