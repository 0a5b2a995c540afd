/*
 * Turns the fight's data assets into tuned values and enemy templates. Small readers check lists,
 * colours and look presets, and report a bad one to the asset reader while keeping the value held
 * before. An enemy kind that loads without errors has its template registered under its own name,
 * so assets read later can refer to it. The template holds no tuning itself: when its build runs,
 * it looks the data up by that name and hands it to BuildEnemyKind.
 */
#include "content/fight/FightTuning.h"

#include "content/GameDataCheck.h"
#include "content/fight/FightTemplates.h"
#include "content/fight/RangedTemplates.h"
#include "engine/core/AssetDatabase.h"
#include "engine/core/NamedRegistry.h"
#include "game/combat/Attack.h"
#include "game/enemies/Enemy.h"
#include "game/framework/ParticlePool.h"

#include <map>
#include <memory>
#include <utility>

namespace content {

Enemy* BuildEnemyKind(const EnemyKindData& kind);

namespace {

struct LookPreset {
    const char* name;
    HumanoidLook (*make)();
};
const LookPreset kLooks[] = {{"Fighter", &FighterLook},
                             {"LightBrawler", &LightBrawlerLook},
                             {"HeavyBruiser", &HeavyBruiserLook},
                             {"Gunner", &GunnerLook}};

struct KindTemplate {
    const char* name;
    EnemyKind kind;
};
// Kind(), the check in Deserialize and its error text all read this table, so a new kind needs a
// row here. Without one, its name is reported and Kind() gives the light brawler.
const KindTemplate kKinds[] = {{"LightBrawler", EnemyKind::LightBrawler},
                               {"HeavyBruiser", EnemyKind::HeavyBruiser},
                               {"Gunner", EnemyKind::Gunner}};

std::string Choices(const auto& table) {
    std::string text;
    for (const auto& entry : table)
        text += (text.empty() ? "\"" : ", \"") + std::string(entry.name) + "\"";
    return text;
}

// Writes to out only when the key is present and the count lies within min to max, so a bad list
// leaves the caller's values whole. With fewer than max numbers, the remaining entries of out keep
// what the caller put there.
void ReadFloats(engine::AssetReader& reader, const char* key, float* out, std::size_t min, std::size_t max,
                const char* shape) {
    std::vector<float> values;
    if (!reader.Field(key, values)) return;
    if (values.size() < min || values.size() > max) {
        reader.ReportError(key, std::string("must be a list of ") + shape + ", found " +
                                    std::to_string(values.size()) + " numbers");
        return;
    }
    for (std::size_t i = 0; i < values.size(); ++i)
        out[i] = values[i];
}

} // namespace

void ReadVector3(engine::AssetReader& reader, const char* key, engine::Vector3& value) {
    float xyz[3] = {value.x, value.y, value.z};
    ReadFloats(reader, key, xyz, 3, 3, "3 numbers [x, y, z]");
    value = engine::Vector3(xyz[0], xyz[1], xyz[2]);
}

void ReadColor(engine::AssetReader& reader, const char* key, engine::Color& value) {
    // Starting from the current colour lets a three-number list keep its alpha: [1, 0, 0] over an
    // alpha of 0.55 gives (1, 0, 0, 0.55).
    float rgba[4] = {value.r, value.g, value.b, value.a};
    ReadFloats(reader, key, rgba, 3, 4, "3 or 4 numbers [r, g, b] or [r, g, b, a]");
    // The range test is negated so that NaN fails it too; c < 0 || c > 1 would let it through.
    for (float c : rgba)
        if (!(c >= 0 && c <= 1)) {
            reader.ReportError(key, "each colour part must be from 0 to 1");
            return;
        }
    value = engine::Color(rgba[0], rgba[1], rgba[2], rgba[3]);
}

HumanoidLook ReadLook(engine::AssetReader& reader, const char* key, const HumanoidLook& fallback) {
    HumanoidLook look = fallback;
    std::string preset;
    if (reader.Field(key, preset)) {
        const LookPreset* found = nullptr;
        for (const LookPreset& p : kLooks)
            if (preset == p.name) found = &p;
        if (!found) {
            reader.ReportError(key, "must be one of " + Choices(kLooks) + ", found \"" + preset + "\"");
            return look;
        }
        // The preset replaces the whole look, fallback included, so it has to come before the
        // single colours and proportions that adjust it.
        look = found->make();
    }
    ReadColor(reader, "skin", look.skin);
    ReadColor(reader, "hair", look.hair);
    ReadColor(reader, "shirt", look.shirt);
    ReadColor(reader, "pants", look.pants);
    ReadColor(reader, "shoes", look.shoes);
    ReadColor(reader, "gloves", look.gloves);
    reader.Field("scale", look.scale);
    reader.Field("bulk", look.bulk);
    return look;
}

// The accessors return const references while the fields are plain pointers that the reader can
// fill by name, hence the casts. This class only points at the templates and never deletes them.
EnemyKindData::EnemyKindData()
    : deathBurst(const_cast<engine::Prefab<ParticlePool>*>(&DeathBurstPrefab())),
      deathEffects{const_cast<engine::Prefab<ParticlePool>*>(&DeathDustPrefab()),
                   const_cast<engine::Prefab<ParticlePool>*>(&DeathStarsPrefab())},
      hitSpark(const_cast<engine::Prefab<ParticlePool>*>(&HitSparkPrefab())) {}

EnemyKind EnemyKindData::Kind() const {
    for (const KindTemplate& k : kKinds)
        if (buildTemplate == k.name) return k.kind;
    return EnemyKind::LightBrawler;
}

const engine::Prefab<Enemy>& EnemyKindData::Template() const {
    return EnemyKindTemplate(name);
}

void EnemyKindData::Deserialize(engine::AssetReader& reader) {
    if (reader.Field("template", buildTemplate)) {
        bool known = false;
        for (const KindTemplate& k : kKinds)
            known = known || buildTemplate == k.name;
        if (!known)
            reader.ReportError("template",
                               "must be one of " + Choices(kKinds) + ", found \"" + buildTemplate + "\"");
    }
    // With no preset named, the look already held is the base. At first that is the light
    // brawler's, even when the build template is another kind.
    look = ReadLook(reader, "look", look);
    reader.Field("animationSpeed", animationSpeed);
    reader.Field("baseHealth", baseHealth);
    reader.Field("stopDistance", stopDistance);
    reader.Field("walkSpeed", walkSpeed);
    reader.Field("waitBeforeAttack", waitBeforeAttack);
    reader.Field("attackRate", attackRate);
    reader.Field("attackRange", attackRange);
    ReadVector3(reader, "bodySize", bodySize);
    ReadColor(reader, "flashColor", flashColor);
    reader.Field("deathDelay", deathDelay);
    reader.FieldNamed("deathBurst", deathBurst);
    reader.FieldNamed("deathEffects", deathEffects);
    reader.FieldNamed("hitSpark", hitSpark);
    // The chapters that list this kind by name read after the enemy folder, so it is findable now.
    if (!reader.Failed()) {
        // The registry gets the address of the template kept in EnemyKindTemplate's map, so that
        // entry must never be erased or replaced.
        auto& prefab = const_cast<engine::Prefab<Enemy>&>(EnemyKindTemplate(name));
        engine::NamedRegistry<engine::Prefab<Enemy>>::Register(name, &prefab);
    }
}

FighterTuning::FighterTuning() : startingMoves{const_cast<engine::Prefab<Attack>*>(&PunchPrefab())} {}

void FighterTuning::Deserialize(engine::AssetReader& reader) {
    reader.Field("moveSpeed", moveSpeed);
    reader.Field("turnSpeed", turnSpeed);
    reader.Field("stopDistance", stopDistance);
    reader.Field("lookPointSpeed", lookPointSpeed);
    reader.Field("lookPointDistance", lookPointDistance);
    ReadVector3(reader, "bodySize", bodySize);
    ReadVector3(reader, "meleeVolume", meleeVolume);
    ReadVector3(reader, "rangeVolume", rangeVolume);
    reader.FieldNamed("startingMoves", startingMoves);
}

const engine::Prefab<Enemy>& EnemyKindTemplate(const std::string& name) {
    static std::map<std::string, std::unique_ptr<engine::Prefab<Enemy>>> templates;
    auto& slot = templates[name];
    if (!slot) {
        // The name is captured by value, since the caller's string may be gone when the build
        // runs. The data is looked up at that time too, so a template can be requested before its
        // asset is loaded.
        slot = std::make_unique<engine::Prefab<Enemy>>(name, [name]() -> Enemy* {
            if (const EnemyKindData* data = RequiredAsset<EnemyKindData>(name)) return BuildEnemyKind(*data);
            // Only the name is carried over: a missing "Gunner" asset gives default data, whose
            // Kind() is LightBrawler.
            EnemyKindData fallback; // a world without the data still gets an enemy that fights
            fallback.name = name;
            return BuildEnemyKind(fallback);
        });
    }
    return *slot;
}

void RegisterFightTuning() {
    engine::AssetDatabase::RegisterAssetType<EnemyKindData>("EnemyKind");
    engine::AssetDatabase::RegisterAssetType<FighterTuning>("FighterTuning");
}

} // namespace content
