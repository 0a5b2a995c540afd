/*
 * Reads from the asset the sort key that GameResourceManager orders its start-up by.
 */
#include "game/framework/GameResource.h"

#include "engine/core/AssetDatabase.h"

void GameResource<void>::Deserialize(engine::AssetReader& reader) {
    reader.Field("InitOrder", initOrder);
}
