#include "framework/GamePlayPanel.h"

#include "framework/GameStartEvent.h"

void GamePlayPanel::Start() {
    GameStartEvent::Register(this, &GameUIPanel::Show);
}
