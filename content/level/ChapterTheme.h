#pragma once

// How a chapter's building looks, as "ChapterTheme" data assets (one per chapter, beside the
// chapter files): the colours of the room, the tint of the light, the props that dress the room and
// the sign with the chapter's name. A chapter without a theme keeps the plain office look.

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/ScriptableObject.h"

#include <string>
#include <vector>

class ChapterData;
namespace engine {
class AssetReader;
class Transform;
} // namespace engine

namespace content {

/// The prop sets a theme can dress its rooms with, by name.
inline constexpr const char* kChapterProps[] = {"Parcels",   "Posters",    "ServerRacks",
                                                "Paintings", "Chandelier", "SkyGarden"};

/// One chapter's look.
class ChapterTheme : public engine::ScriptableObject {
public:
    /// The chapter it dresses (must be given).
    ChapterData* chapter = nullptr;
    /// The back wall.
    engine::Color wallColor = engine::Color(0.95f, 0.89f, 0.8f);
    /// The pillars, skirting and floor edge.
    engine::Color trimColor = engine::Color(0.9f, 0.56f, 0.42f);
    /// The floor slab.
    engine::Color floorColor = engine::Color(0.8f, 0.66f, 0.52f);
    /// The building's front cover.
    engine::Color coverColor = engine::Color(0.97f, 0.72f, 0.52f);
    /// Multiplies the scene's light and ambient colours while the chapter is played (white: as is).
    engine::Color lightTint = engine::Color(1, 1, 1);
    /// Prop sets every room of the chapter shows, from `kChapterProps`, in addition to the furniture.
    std::vector<std::string> props;
    /// Text of the sign on the back wall; empty: the chapter's name.
    std::string sign;

    /// The sign's text: `sign`, else the chapter's name.
    std::string SignText() const;

    void Deserialize(engine::AssetReader& reader) override;
};

/// Tints the scene's light with the chapter's `lightTint` while it lives; the light is put back as
/// it was when the scene goes.
class ChapterLight : public engine::Component {
public:
    /// Tints the plain light (white: the plain light).
    void Apply(engine::Color tint);

    void OnDestroy() override;
};

/// The theme of the chapter being played (null when it has none).
const ChapterTheme* CurrentChapterTheme();

/// Builds the named prop set below a room (false when the name is not a prop set).
bool BuildChapterProps(const std::string& name, engine::Transform* room);

/// Registers the asset type (safe to repeat).
void RegisterChapterTheme();

} // namespace content
