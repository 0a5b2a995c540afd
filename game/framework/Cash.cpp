/*
 * Loads and saves the value as an integer preference under PrefsKey, falling back to the asset's
 * defaultValue when nothing is stored.
 */
#include "game/framework/Cash.h"

#include "engine/core/AssetDatabase.h"
#include "engine/core/PlayerPrefs.h"

int Cash::LoadValue() {
    return engine::PlayerPrefs::GetInt(PrefsKey(), defaultValue);
}

void Cash::SaveValue() {
    engine::PlayerPrefs::SetInt(PrefsKey(), value());
}

void Cash::Deserialize(engine::AssetReader& reader) {
    GameResource<void>::Deserialize(reader);
    reader.Field("defaultValue", defaultValue);
}

REGISTER_ASSET(Cash)
