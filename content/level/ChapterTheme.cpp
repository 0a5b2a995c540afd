/*
 * Reads chapter themes from data, finds the one for the current chapter, builds its named prop
 * sets into a room and tints the scene's light. Deserialize checks the prop names against
 * kChapterProps, and BuildChapterProps looks names up in kPropSets, so the two tables have to
 * agree. ChapterLight works on the global RenderSettings and puts them back when it is destroyed.
 */
#include "content/level/ChapterTheme.h"

#include "content/GameDataCheck.h"
#include "content/SceneKit.h"
#include "content/fight/FightTuning.h"
#include "engine/core/AssetDatabase.h"
#include "engine/core/GameObject.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "game/level/ChapterData.h"
#include "game/level/CurrentChapterData.h"

using engine::Color;
using engine::Transform;
using engine::Vector3;

namespace content {

namespace {

// The back wall's free spans (between and beside the windows) and the depth just in front of it.
constexpr float kWallFront = 3.0f;
// The x centres of the two spans. Posters and paintings loop over exactly two entries, so their
// loops depend on this length.
constexpr float kSpans[] = {-1.3f, 2.3f};

void Glow(engine::MeshRenderer* r, Color light) {
    r->material()->emission = light;
}

// Parcels stacked in the back corners and a wall of pigeonholes.
void BuildParcels(Transform* t) {
    const Color browns[] = {Color(0.78f, 0.58f, 0.36f), Color(0.7f, 0.5f, 0.3f), Color(0.86f, 0.66f, 0.42f)};
    int i = 0;
    for (float x : {-5.2f, 5.1f})
        for (float y : {0.3f, 0.85f, 1.35f}) {
            // Odd and even parcels are nudged opposite ways, so the stacks look uneven. Width
            // shrinks with height, from about 0.71 at the bottom to 0.59 at the top. The counter
            // runs on into the second stack, which starts at 3 and so leans the other way.
            AddBox(t, "Parcel", {x + (i % 2 == 0 ? 0.08f : -0.06f), y, 2.75f},
                   {0.75f - y * 0.12f, 0.5f, 0.6f}, browns[i % 3]);
            ++i;
        }
    const float x = kSpans[0];
    AddBox(t, "Pigeonholes", {x, 3.0f, kWallFront + 0.05f}, {1.5f, 1.4f, 0.16f}, Color(0.55f, 0.4f, 0.3f));
    // The letters' front at 2.94 stands 0.03 before the cabinet's front at 2.97, so they are not
    // buried in it.
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 3; ++col)
            AddBox(t, "Letters",
                   {x - 0.45f + 0.45f * static_cast<float>(col), 2.6f + 0.4f * static_cast<float>(row),
                    kWallFront - 0.04f},
                   {0.34f, 0.22f, 0.04f},
                   (row + col) % 2 == 0 ? Color(0.98f, 0.96f, 0.9f) : Color(0.9f, 0.84f, 0.6f));
}

// Bright posters on the wall spans.
void BuildPosters(Transform* t) {
    const Color colors[] = {Color(0.98f, 0.46f, 0.36f), Color(0.36f, 0.7f, 0.96f)};
    for (int i = 0; i < 2; ++i) {
        AddBox(t, "Poster", {kSpans[i], 3.0f, kWallFront + 0.1f}, {1.0f, 1.4f, 0.03f}, colors[i]);
        // The stripe's front, at 3.07, lies just before the poster's at 3.085; faces in the same
        // plane would flicker.
        AddBox(t, "PosterStripe", {kSpans[i], 2.75f, kWallFront + 0.08f}, {0.8f, 0.16f, 0.02f},
               Color(0.98f, 0.96f, 0.9f));
    }
}

// Dark racks with rows of lights in the back corners and cable trays on the wall.
void BuildServerRacks(Transform* t) {
    for (float x : {-5.15f, 5.15f}) {
        AddBox(t, "Rack", {x, 1.6f, 2.7f}, {0.95f, 3.2f, 0.7f}, Color(0.16f, 0.18f, 0.24f));
        for (int row = 0; row < 6; ++row) {
            // The rack's front is at 2.35 and the strips reach 2.33, so they stand out from it.
            // The six rows run from 0.45 to 2.85, within the rack's height of 3.2.
            auto* led = AddBox(t, "RackLights", {x, 0.45f + 0.48f * static_cast<float>(row), 2.34f},
                               {0.7f, 0.06f, 0.02f}, Color(0.3f, 0.95f, 0.6f));
            Glow(led, row % 2 == 0 ? Color(0.2f, 0.8f, 0.45f, 1) : Color(0.25f, 0.55f, 0.95f, 1));
        }
    }
    for (float x : kSpans)
        AddBox(t, "CableTray", {x, 4.3f, kWallFront + 0.05f}, {1.6f, 0.16f, 0.2f},
               Color(0.35f, 0.38f, 0.45f));
}

// Framed paintings on the wall spans.
void BuildPaintings(Transform* t) {
    const Color canvases[] = {Color(0.32f, 0.52f, 0.42f), Color(0.62f, 0.36f, 0.3f)};
    for (int i = 0; i < 2; ++i) {
        AddBox(t, "PaintingFrame", {kSpans[i], 3.0f, kWallFront + 0.1f}, {1.25f, 1.0f, 0.05f},
               Color(0.78f, 0.62f, 0.28f));
        // Smaller than the frame by 0.2 each way, which leaves a border of 0.1 all round, and 0.02
        // in front of it.
        AddBox(t, "Painting", {kSpans[i], 3.0f, kWallFront + 0.07f}, {1.05f, 0.8f, 0.03f}, canvases[i]);
    }
}

// A chandelier under the ceiling, its bulbs alight.
void BuildChandelier(Transform* t) {
    AddBox(t, "ChandelierChain", {-2.4f, 5.0f, 1.8f}, {0.05f, 0.7f, 0.05f}, Color(0.8f, 0.68f, 0.3f));
    AddShape(t, "ChandelierRing", engine::PrimitiveMesh::Cylinder, {-2.4f, 4.62f, 1.8f}, {1.1f, 0.08f, 1.1f},
             Color(0.86f, 0.72f, 0.32f));
    for (float dx : {-0.45f, 0.0f, 0.45f}) {
        auto* bulb = AddShape(t, "ChandelierBulb", engine::PrimitiveMesh::Sphere, {-2.4f + dx, 4.5f, 1.8f},
                              {0.2f, 0.24f, 0.2f}, Color(1.0f, 0.95f, 0.78f));
        Glow(bulb, Color(0.9f, 0.8f, 0.45f, 1));
    }
}

// Tall plants in the back corners and planters hanging under the ceiling.
void BuildSkyGarden(Transform* t) {
    for (float x : {-5.1f, 5.1f}) {
        AddShape(t, "Planter", engine::PrimitiveMesh::Cylinder, {x, 0.35f, 2.7f}, {0.7f, 0.7f, 0.7f},
                 Color(0.92f, 0.92f, 0.95f));
        AddShape(t, "Tree", engine::PrimitiveMesh::Sphere, {x, 1.55f, 2.7f}, {1.2f, 1.9f, 1.0f},
                 Color(0.28f, 0.62f, 0.38f));
    }
    for (float x : kSpans) {
        AddBox(t, "HangingCord", {x, 4.95f, 2.6f}, {0.03f, 0.7f, 0.03f}, Color(0.9f, 0.9f, 0.9f));
        // The plant's top at 4.675 lies above the cord's lower end at 4.6, so no gap shows between
        // them.
        AddShape(t, "HangingPlant", engine::PrimitiveMesh::Sphere, {x, 4.45f, 2.6f}, {0.55f, 0.45f, 0.55f},
                 Color(0.34f, 0.7f, 0.4f));
    }
}

struct PropSet {
    const char* name;
    void (*build)(Transform*);
};
constexpr PropSet kPropSets[] = {{"Parcels", &BuildParcels},         {"Posters", &BuildPosters},
                                 {"ServerRacks", &BuildServerRacks}, {"Paintings", &BuildPaintings},
                                 {"Chandelier", &BuildChandelier},   {"SkyGarden", &BuildSkyGarden}};
// Stops the build when a set is added to only one of the two tables. Only the counts are compared,
// so the names have to be kept alike by hand.
static_assert(std::size(kPropSets) == std::size(kChapterProps));

// Quotes each name and puts a comma before all but the first, so names A and B become "A", "B" in
// the error message.
std::string PropChoices() {
    std::string text;
    for (const char* name : kChapterProps)
        text += (text.empty() ? "\"" : ", \"") + std::string(name) + "\"";
    return text;
}

} // namespace

// A sign text from the data wins over the chapter's name; with neither, the result is empty.
std::string ChapterTheme::SignText() const {
    if (!sign.empty()) return sign;
    return chapter ? chapter->chapterName : std::string();
}

void ChapterTheme::Deserialize(engine::AssetReader& reader) {
    reader.RequiredField("chapter", chapter);
    ReadColor(reader, "wallColor", wallColor);
    ReadColor(reader, "trimColor", trimColor);
    ReadColor(reader, "floorColor", floorColor);
    ReadColor(reader, "coverColor", coverColor);
    ReadColor(reader, "lightTint", lightTint);
    reader.Field("sign", sign);
    if (reader.Field("props", props))
        for (const std::string& wanted : props) {
            bool known = false;
            for (const char* propSet : kChapterProps)
                known = known || wanted == propSet;
            if (!known) {
                reader.ReportError("props", "each prop set must be one of " + PropChoices() + ", found \"" +
                                                wanted + "\"");
                // Stops at the first unknown name, so a list with several wrong names reports one
                // at a time.
                return;
            }
        }
    // Catches a chapter that was read without an error but is null. The Failed test keeps this
    // from adding a second message to an earlier one.
    if (!reader.Failed() && !chapter) reader.ReportError("chapter", "must name a chapter, found null");
}

void ChapterLight::Apply(Color tint) {
    // Resetting first makes the tint work on the default colours and not on an earlier tint:
    // applying 0.5 twice gives 0.5, not 0.25.
    engine::RenderSettings::Reset();
    engine::RenderSettings::lightColor = engine::RenderSettings::lightColor * tint;
    engine::RenderSettings::ambientSkyColor = engine::RenderSettings::ambientSkyColor * tint;
    engine::RenderSettings::ambientGroundColor = engine::RenderSettings::ambientGroundColor * tint;
}

void ChapterLight::OnDestroy() {
    // The settings are static and outlive this component, so without the reset the tint would
    // carry over into whatever is shown next.
    engine::RenderSettings::Reset();
}

// Returns null when there is no current chapter data, when it names no chapter, or when no theme
// belongs to that chapter, so callers must be ready to do without a theme. Chapters are compared
// by address, and the first matching theme wins.
const ChapterTheme* CurrentChapterTheme() {
    const auto* current = engine::AssetDatabase::Find<CurrentChapterData>("CurrentChapterData");
    const ChapterData* chapter = current ? current->chapterData : nullptr;
    if (!chapter) return nullptr;
    for (const ChapterTheme* theme : engine::AssetDatabase::FindAll<ChapterTheme>())
        if (theme->chapter == chapter) return theme;
    return nullptr;
}

// An unknown name builds nothing and returns false, which leaves it to the caller to react.
bool BuildChapterProps(const std::string& name, Transform* room) {
    for (const PropSet& set : kPropSets)
        if (name == set.name) {
            set.build(room);
            return true;
        }
    return false;
}

void RegisterChapterTheme() {
    // Ties the type name used in the data to the class, so this has to run before any theme is
    // loaded.
    engine::AssetDatabase::RegisterAssetType<ChapterTheme>("ChapterTheme");
}

} // namespace content
