/*
 * Keeps a statistic as two totals, one in PlayerPrefs and one in memory. AddValue is the path that
 * moves both and notifies listeners; the setters stay silent.
 */
#include "game/economy/ADataCollector.h"

#include "engine/core/AssetDatabase.h"
#include "engine/core/PlayerPrefs.h"

float ADataCollector::Value() const {
    return engine::PlayerPrefs::GetFloat(prefKey, 0);
}

void ADataCollector::SetValue(float value) {
    engine::PlayerPrefs::SetFloat(prefKey, value);
}

void ADataCollector::AddValue(float value) {
    // Both totals are written before either event is raised, so a listener of one can already read
    // the other's new amount.
    SetLocalValue(LocalValue() + value);
    SetValue(Value() + value);
    LocalValueChangedEvent.Raise(LocalValue());
    ValueChangedEvent.Raise(Value());
}

void ADataCollector::Deserialize(engine::AssetReader& reader) {
    ScriptableObject_AutoUnload::Deserialize(reader);
    reader.RequiredField("prefKey", prefKey);
}

REGISTER_ASSET(ADataCollector)
REGISTER_ASSET(KillCounter)
REGISTER_ASSET(HostageRescuedCounter)
REGISTER_ASSET(LoseCounter)
