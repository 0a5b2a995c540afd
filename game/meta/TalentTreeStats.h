#pragma once

#include "game/framework/ScriptableObject_AutoUnload.h"

#include <string>

/// The three permanent stat levels the talent tree raises (health, damage, coin booster). The levels
/// live only in the stored settings: every read goes to the store, every write is stored at once.
class TalentTreeStats : public ScriptableObject_AutoUnload {
public:
    /// Prefix of the three stored keys.
    std::string prefKey;
    /// Health added per health level.
    float healthPerLevel = 5;
    /// Damage added per damage level.
    float damagePerLevel = 2.5f;
    /// Payout fraction added per coin booster level.
    float coinBoosterPerLevel = 0.01f;

    /// Health level (prefKey + "Health").
    int HealthLevel() const;
    /// Stores the health level.
    void SetHealthLevel(int value);
    /// Damage level (prefKey + "Damage").
    int DamageLevel() const;
    /// Stores the damage level.
    void SetDamageLevel(int value);
    /// Coin booster level (prefKey + "CoinBooster").
    int CoinBoosterLevel() const;
    /// Stores the coin booster level.
    void SetCoinBoosterLevel(int value);

    /// Health bonus of the stored level: healthPerLevel × HealthLevel.
    float Health() const;
    /// Damage bonus of the stored level: damagePerLevel × DamageLevel.
    float Damage() const;
    /// Payout factor: coinBoosterPerLevel × CoinBoosterLevel + 1 (1 at level 0).
    float CoinBooster() const;

    void Deserialize(engine::AssetReader& reader) override;
};
