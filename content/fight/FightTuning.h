#pragma once

// The fight's numbers that designers tune, as data assets: one "EnemyKind" file per enemy kind and
// the fighter's "FighterTuning". The components they feed stay wired in code (`FightTemplates.cpp`);
// the assets name the build templates they use.

#include "content/rigs/HumanoidRig.h"
#include "engine/core/Prefab.h"
#include "engine/core/ScriptableObject.h"
#include "engine/core/Types.h"

#include <string>
#include <vector>

class Attack;
class Enemy;
class ParticlePool;
namespace engine {
class AssetReader;
} // namespace engine

namespace content {

enum class EnemyKind;

/// Reads an optional list of three numbers ([x, y, z]) into `value`; another length fails the load.
void ReadVector3(engine::AssetReader& reader, const char* key, engine::Vector3& value);
/// Reads an optional colour ([r, g, b] or [r, g, b, a], each 0 to 1) into `value`.
void ReadColor(engine::AssetReader& reader, const char* key, engine::Color& value);

/// A humanoid's look in data: a named preset ("Fighter", "LightBrawler", "HeavyBruiser", "Gunner")
/// with any colour or proportion given beside it replacing the preset's.
HumanoidLook ReadLook(engine::AssetReader& reader, const char* key, const HumanoidLook& fallback);

/// One enemy kind (asset type "EnemyKind"; its name is the name chapters list it by). The defaults
/// are the light brawler's.
class EnemyKindData : public engine::ScriptableObject {
public:
    EnemyKindData();

    /// The build template that wires the kind's own parts: "LightBrawler" (a ragdoll on death),
    /// "HeavyBruiser" (loose parts fly off) or "Gunner" (stands off and shoots).
    std::string buildTemplate = "LightBrawler";
    /// Colours and proportions ("look": preset and overrides).
    HumanoidLook look = LightBrawlerLook();
    /// Speed of its animations (1: as authored).
    float animationSpeed = 1.15f;
    /// Health before the chapter's scaling.
    float baseHealth = 30;
    /// Distance to the fighter at which it stops walking, units (each enemy takes 92 to 100 % of it).
    float stopDistance = 1.0f;
    /// Walking speed, units per second.
    float walkSpeed = 5.5f;
    /// Seconds it waits once in reach before its first punch.
    float waitBeforeAttack = 0.2f;
    /// Seconds between its punches.
    float attackRate = 2.6f;
    /// Reach of its punch, units.
    float attackRange = 1.1f;
    /// Size of its body, units [width, height, depth].
    engine::Vector3 bodySize{0.6f, 1.7f, 0.6f};
    /// Rim colour of the flash when it is hit.
    engine::Color flashColor{1.0f, 0.95f, 0.85f};
    /// Seconds its body stays after death.
    float deathDelay = 2.0f;
    /// The burst where it dies (an effect template, by name; default "DeathBurst").
    engine::Prefab<ParticlePool>* deathBurst;
    /// The effects thrown away from the killer when it dies (default "DeathDust", "DeathStars").
    std::vector<engine::Prefab<ParticlePool>*> deathEffects;
    /// The sparks where a hit lands on it (default "HitSpark").
    engine::Prefab<ParticlePool>* hitSpark;

    /// The build template as the code's kind.
    EnemyKind Kind() const;
    /// The kind's object template (findable under the asset's name for the chapters' enemy lists).
    const engine::Prefab<Enemy>& Template() const;

    void Deserialize(engine::AssetReader& reader) override;
};

/// The fighter's tuning (asset type "FighterTuning", the one asset "FighterTuning").
class FighterTuning : public engine::ScriptableObject {
public:
    FighterTuning();

    /// Running speed, units per second.
    float moveSpeed = 6.5f;
    /// How fast it turns to face its way, degrees-per-second scale (higher is snappier).
    float turnSpeed = 14;
    /// Distance to its target enemy at which it stops running, units.
    float stopDistance = 1.0f;
    /// How fast its gaze follows the target (0 to 1 of the way per frame at 60 fps).
    float lookPointSpeed = 0.6f;
    /// How far ahead of it its gaze rests, units.
    float lookPointDistance = 1.6f;
    /// Size of its body, units [width, height, depth].
    engine::Vector3 bodySize{0.7f, 1.8f, 0.7f};
    /// The volume in which enemies are in reach of its melee moves, units [width, height, depth];
    /// the width is the melee reach (half on each side).
    engine::Vector3 meleeVolume{3.2f, 2.0f, 1.6f};
    /// The volume in which enemies are in reach of its ranged moves, units [width, height, depth].
    engine::Vector3 rangeVolume{11.0f, 2.0f, 1.6f};
    /// The moves it has from the start, in rotation order (move templates, by name; default the
    /// punch, "SimplePunch").
    std::vector<engine::Prefab<Attack>*> startingMoves;

    void Deserialize(engine::AssetReader& reader) override;
};

/// The object template of the enemy kind of that name (made on first use; its address never
/// changes). Its build reads the "EnemyKind" asset of the name.
const engine::Prefab<Enemy>& EnemyKindTemplate(const std::string& name);

/// Registers the tuning asset types (safe to repeat).
void RegisterFightTuning();

} // namespace content
