/*
 * Loads a skill's named values from its asset and finds them by exact key, scanning in list order
 * so the first duplicate wins.
 */
#include "game/combat/SkillDataHolder.h"

#include "engine/core/AssetDatabase.h"

void SkillDataPack::Deserialize(engine::AssetReader& reader) {
    reader.Field("referenceKey", referenceKey);
    reader.Field("Value", Value);
}

const SkillDataPack* SkillDataHolder::GetSkillDataPack(const std::string& key) const {
    for (const auto& pack : skillDataPacks)
        if (pack.referenceKey == key) return &pack;
    // Null lets the caller tell a missing key from a stored 0.
    return nullptr;
}

void SkillDataHolder::Deserialize(engine::AssetReader& reader) {
    ScriptableObject_AutoUnload::Deserialize(reader);
    reader.Field("skillName", skillName);
    reader.Field("skillDataPacks", skillDataPacks);
}

REGISTER_ASSET(SkillDataHolder)
