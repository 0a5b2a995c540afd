/*
 * Keeps three talent levels in the stored settings and derives the health, damage and payout
 * bonuses from them. No level is cached in the object, so a bonus read after a setter call already
 * reflects the new level. Keys are prefKey plus a fixed suffix, which means that assets with the
 * same prefKey share their levels and that changing prefKey leaves the old levels behind.
 */
#include "game/meta/TalentTreeStats.h"

#include "engine/core/AssetDatabase.h"
#include "engine/core/PlayerPrefs.h"

#include <algorithm>

// Stored levels below 0 (an edited or damaged file) read as 0: a level never takes away.

using engine::PlayerPrefs;

int TalentTreeStats::HealthLevel() const {
    return std::max(0, PlayerPrefs::GetInt(prefKey + "Health", 0));
}
// Writes the value as given; the floor of 0 is applied when reading.
void TalentTreeStats::SetHealthLevel(int value) {
    PlayerPrefs::SetInt(prefKey + "Health", value);
}
int TalentTreeStats::DamageLevel() const {
    return std::max(0, PlayerPrefs::GetInt(prefKey + "Damage", 0));
}
void TalentTreeStats::SetDamageLevel(int value) {
    PlayerPrefs::SetInt(prefKey + "Damage", value);
}
int TalentTreeStats::CoinBoosterLevel() const {
    return std::max(0, PlayerPrefs::GetInt(prefKey + "CoinBooster", 0));
}
void TalentTreeStats::SetCoinBoosterLevel(int value) {
    PlayerPrefs::SetInt(prefKey + "CoinBooster", value);
}

float TalentTreeStats::Health() const {
    return healthPerLevel * static_cast<float>(HealthLevel());
}
float TalentTreeStats::Damage() const {
    return damagePerLevel * static_cast<float>(DamageLevel());
}
float TalentTreeStats::CoinBooster() const {
    // Kept in single precision on purpose: the payout rounds exactly like this value.
    const float boost = coinBoosterPerLevel * static_cast<float>(CoinBoosterLevel());
    // The added 1 makes this a multiplier: at 0.01 per level, level 5 gives about 1.05.
    return boost + 1.0f;
}

void TalentTreeStats::Deserialize(engine::AssetReader& reader) {
    ScriptableObject_AutoUnload::Deserialize(reader);
    reader.Field("prefKey", prefKey);
    reader.Field("healthPerLevel", healthPerLevel);
    reader.Field("damagePerLevel", damagePerLevel);
    reader.Field("coinBoosterPerLevel", coinBoosterPerLevel);
}

REGISTER_ASSET(TalentTreeStats)
