/*
 * Subscribes the panel's Show to the start event, so raising that event opens it.
 */
#include "game/framework/GamePlayPanel.h"

#include "game/framework/GameStartEvent.h"

void GamePlayPanel::Start() {
    GameStartEvent::Register(this, &GameUIPanel::Show);
}
