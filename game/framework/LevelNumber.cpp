/*
 * Gives static access to the level number held by the live GameResourceManager and keeps it in
 * PlayerPrefs. Without a live resource, the problem is reported, reads give 0 and writes are
 * dropped.
 */
#include "game/framework/LevelNumber.h"

#include "engine/core/AssetDatabase.h"
#include "engine/core/PlayerPrefs.h"
#include "game/framework/GameResourceManager.h"
#include "game/framework/SimpleGameResource.h"

namespace {
LevelNumber* Live() {
    GameResourceManager* m = GameResourceManager::Instance;
    if (m && m->levelNumber) return m->levelNumber;
    ReportMissingResource(typeid(LevelNumber));
    return nullptr;
}
} // namespace

int LevelNumber::Value() {
    LevelNumber* l = Live();
    return l ? l->value() : 0;
}

void LevelNumber::SetValue(int v) {
    if (LevelNumber* l = Live()) l->set_value(v);
}

int LevelNumber::LoadValue() {
    return engine::PlayerPrefs::GetInt(PrefsKey(), defaultValue);
}

void LevelNumber::SaveValue() {
    // set_value assigns the new number before calling this, so value() is already current.
    engine::PlayerPrefs::SetInt(PrefsKey(), value());
}

void LevelNumber::Deserialize(engine::AssetReader& reader) {
    GameResource<void>::Deserialize(reader);
    reader.Field("defaultValue", defaultValue);
}

REGISTER_ASSET(LevelNumber)
