/*
 * Registers PanelEvent as an asset type; its callbacks are set at run time.
 */
#include "game/framework/PanelEvent.h"

#include "engine/core/AssetDatabase.h"

REGISTER_ASSET(PanelEvent)
