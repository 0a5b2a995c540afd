/*
 * Gives code that includes no manager header a free function for looking up an event by type, and
 * reports the failed lookups.
 */
#include "game/framework/GameEventsManager.h"

#include "engine/core/Debug.h"
#include "game/framework/GameStartEvent.h"

#include <set>
#include <string>

GameEventBase* FindGameEventByType(const std::type_info& type) {
    return GameEventsManager::FindEventByType(type);
}

void ReportMissingEvent(const std::type_info& type) {
    // The type name is part of the key, so each missing type is reported separately.
    engine::Debug::LogErrorOnce(std::string("GameEventsManager.missing.") + type.name(),
                                std::string("No game-events manager holds an event of type ") + type.name());
}

std::vector<engine::ScriptableObject*> GameEventsManager::PublicFields() const {
    return {gameStartEvent};
}
