/*
 * Registers the start event as an asset type and loads only the base class's fields.
 */
#include "game/framework/GameStartEvent.h"

#include "engine/core/AssetDatabase.h"

void GameStartEvent::Deserialize(engine::AssetReader& reader) {
    GameEventBase::Deserialize(reader);
}

REGISTER_ASSET(GameStartEvent)
