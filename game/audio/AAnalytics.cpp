/*
 * Logs design events and passes them to the current analytics SDK, either on each call or once per
 * event name, with a PlayerPrefs key remembering the names already sent.
 */
#include "game/audio/AAnalytics.h"

#include "engine/core/Debug.h"
#include "engine/core/PlayerPrefs.h"
#include "engine/core/Runtime.h"
#include "game/audio/AnalyticsSdk.h"

AAnalytics* AAnalytics::Instance() {
    if (!_instance) _instance = engine::FindObjectOfType<AAnalytics>(true);
    return _instance.get();
}

void AAnalytics::DesignEvent(const std::string& eventName) {
    engine::Debug::Log(eventName);
    AnalyticsSdk::Current().NewDesignEvent(eventName);
}

void AAnalytics::UniqueDesignEvent(const std::string& eventName) {
    const std::string key = "Unique" + eventName;
    // Only the key's presence counts, not its value: "Start" is remembered as "UniqueStart".
    if (engine::PlayerPrefs::HasKey(key)) return;
    engine::Debug::Log(eventName);
    engine::PlayerPrefs::SetIntNow(key, 1); // in the file before the event goes out, even inside a scope
    AnalyticsSdk::Current().NewDesignEvent(eventName);
}
