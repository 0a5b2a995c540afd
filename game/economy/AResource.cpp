/*
 * Backs a resource with PlayerPrefs, using one key for the amount and a second, suffixed key for
 * the displayed amount. The local amount stays in memory. Each setter writes first and raises its
 * event afterwards, so listeners that read back see the new amount.
 */
#include "game/economy/AResource.h"

#include "engine/core/AssetDatabase.h"
#include "engine/core/PlayerPrefs.h"
#include "engine/ui/Sprite.h"

using engine::PlayerPrefs;

void AResource::SetLocalValue(float v) {
    _localValue = v;
    LocalValueChangedEvent.Raise(v);
}

float AResource::ShowValue() const {
    // The displayed amount is independent of the real one: SetValue leaves it alone until
    // SetShowValue is called.
    return PlayerPrefs::GetFloat(prefKey + "Show", defaultShowValue);
}

void AResource::SetShowValue(float v) {
    PlayerPrefs::SetFloat(prefKey + "Show", v);
    ShowValueChangedEvent.Raise(v);
}

float AResource::Value() const {
    return PlayerPrefs::GetFloat(prefKey, defaultValue);
}

void AResource::SetValue(float v) {
    PlayerPrefs::SetFloat(prefKey, v);
    ValueChangedEvent.Raise(v);
}

void AResource::ResetEvents() {
    ValueChangedEvent.Clear();
    ShowValueChangedEvent.Clear();
}

void AResource::ResetValue() {
    // With the keys gone, reads fall back to the configured defaults, not to 0. Widgets keep their
    // old text because no event is raised.
    PlayerPrefs::DeleteKey(prefKey + "Show");
    PlayerPrefs::DeleteKey(prefKey);
}

void AResource::Deserialize(engine::AssetReader& reader) {
    reader.RequiredField("prefKey", prefKey);
    reader.Field("defaultValue", defaultValue);
    reader.Field("defaultShowValue", defaultShowValue);
    reader.Field("resourceName", resourceName);
    reader.FieldNamed("resourceSprite", resourceSprite);
}

REGISTER_ASSET(AResource)
REGISTER_ASSET(CoinAResource)
REGISTER_ASSET(LevelAResource)
REGISTER_ASSET(LevelUpPointsAResource)
REGISTER_ASSET(MeatAResource)
REGISTER_ASSET(XpAResource)
