#pragma once

#include "game/economy/FloatAttributeHolder.h"
#include "game/framework/ScriptableObject_AutoUnload.h"

class TalentTreeStats;

/// The fighter's maximum health and hit damage: base values raised by the talent levels, recomputed
/// on every read so an upgrade counts from the next read on.
class PlayerStats : public ScriptableObject_AutoUnload {
public:
    /// Source of the talent bonuses (none: no bonus).
    TalentTreeStats* talentTreeStats = nullptr;
    /// Maximum health before talents.
    float baseHealth = 100;
    /// Hit damage before talents.
    float baseDamage = 10;

    /// Maximum health: baseHealth plus the talent health bonus.
    float Health() const;
    /// Hit damage: baseDamage plus the talent damage bonus.
    float Damage() const;

    void Deserialize(engine::AssetReader& reader) override;

    PlayerStats();

private:
    // Each stat is the total of two attributes, the base and the talent bonus, both multiplied by 1.
    struct Stat {
        Vantor::AttributeSystem::FloatAttribute base;
        Vantor::AttributeSystem::FloatAttribute talent;
        Vantor::AttributeSystem::FloatAttributeHolder holder;
        Stat() { holder.attributes = {&base, &talent}; }
        float Total(float baseValue, float talentValue) {
            base.SetBaseValue(baseValue);
            talent.SetBaseValue(talentValue);
            return holder.GetBaseValue() * holder.GetMultiplayerValue();
        }
    };
    mutable Stat health_;
    mutable Stat damage_;
};
