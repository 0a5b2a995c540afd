/*
 * Computes maximum health and hit damage on demand, from the base value and the talent bonus of
 * the moment.
 */
#include "game/player/PlayerStats.h"

#include "engine/core/AssetDatabase.h"
#include "game/meta/TalentTreeStats.h"

PlayerStats::PlayerStats() = default;

float PlayerStats::Health() const {
    // Total writes both inputs into the attributes before reading the result, which is why this
    // const method needs a mutable stat.
    return health_.Total(baseHealth, talentTreeStats ? talentTreeStats->Health() : 0.0f);
}

float PlayerStats::Damage() const {
    return damage_.Total(baseDamage, talentTreeStats ? talentTreeStats->Damage() : 0.0f);
}

void PlayerStats::Deserialize(engine::AssetReader& reader) {
    ScriptableObject_AutoUnload::Deserialize(reader);
    reader.Field("baseHealth", baseHealth);
    reader.Field("baseDamage", baseDamage);
    reader.Field("talentTreeStats", talentTreeStats);
}

REGISTER_ASSET(PlayerStats)
