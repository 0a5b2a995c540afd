#pragma once

// The building floors' numbers that designers tune, as "FloorTuning" data assets: who comes, how
// many, how fast, and the furniture themes. "DefaultFloor" serves every chapter that has none of
// its own; a floor tuning that names a chapter serves that chapter's floors.

#include "engine/core/Prefab.h"
#include "engine/core/ScriptableObject.h"

#include <string>
#include <vector>

class ChapterData;
class Enemy;
namespace engine {
class AssetReader;
} // namespace engine

namespace content {

/// The furniture themes a floor can show, by name.
inline constexpr const char* kDecorationThemes[] = {"Office", "Lounge", "Storage"};

/// How the floors of a chapter (or of every chapter) are played.
class FloorTuning : public engine::ScriptableObject {
public:
    FloorTuning();

    /// The chapter whose floors this tunes (a ChapterData, by name); null: the default for chapters
    /// without their own.
    ChapterData* chapter = nullptr;
    /// The enemy kinds the floor spawns, by name; repeat a kind to make it more common. A chapter's
    /// own `enemyKinds` list, when given, replaces this one.
    std::vector<engine::Prefab<Enemy>*> enemyKinds;
    /// Enemies spawned on each floor.
    int spawnCount = 3;
    /// Seconds between two spawned enemies.
    float spawnRate = 1.6f;
    /// The furniture themes a floor picks one of at random (from "Office", "Lounge", "Storage").
    std::vector<std::string> decorations{"Office", "Lounge", "Storage"};

    void Deserialize(engine::AssetReader& reader) override;
};

/// The floor tuning of the current chapter: the one naming it, else "DefaultFloor" (null, with an
/// error logged, when neither exists).
const FloorTuning* CurrentFloorTuning();

/// Registers the asset type (safe to repeat).
void RegisterFloorTuning();

} // namespace content
