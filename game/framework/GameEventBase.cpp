/*
 * Implements the raise test and reads the sort key from the asset.
 */
#include "game/framework/GameEventBase.h"

#include "engine/core/AssetDatabase.h"

bool GameEventBase::CanRaise() {
    if (runOnce() && isActive) return false;
    // Set for repeatable events as well, though it blocks only run-once ones.
    isActive = true;
    return true;
}

void GameEventBase::Deserialize(engine::AssetReader& reader) {
    reader.Field("InitOrder", initOrder);
}
