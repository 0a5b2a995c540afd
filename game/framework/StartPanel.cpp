#include "game/framework/StartPanel.h"

#include "game/framework/GameStartEvent.h"

void StartPanel::TapToStart() {
    Hide();
    GameStartEvent::Invoke();
}
