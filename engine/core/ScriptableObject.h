#pragma once

#include <string>

namespace engine {

class AssetReader;

/// Base of the game's data assets: named objects that live outside the scenes, loaded from
/// `assets/**/*.json` by the `AssetDatabase` (or made in code with `AssetDatabase::Create<T>`).
/// The database owns every asset for the whole run, so raw pointers to assets stay valid until
/// `AssetDatabase::Clear()`.
class ScriptableObject {
public:
    ScriptableObject() = default;
    virtual ~ScriptableObject();
    ScriptableObject(const ScriptableObject&) = delete;
    ScriptableObject& operator=(const ScriptableObject&) = delete;

    /// The asset's unique name ("name" in its file); other assets refer to it by this name.
    /// Fixed once the asset is in the database.
    std::string name;

    /// Runs once after the load that brought the asset in has read every file and resolved every
    /// reference (not called for assets made with `AssetDatabase::Create`). Does nothing here.
    virtual void OnEnable() {}

    /// Reads the asset's fields; each asset type lists its fields here (`reader.Field("floorCount",
    /// floorCount)`, ...) and calls its base class's `Deserialize` first. Reads nothing here.
    virtual void Deserialize(AssetReader& reader);
};

} // namespace engine
