#include "framework/StartPanel.h"

#include "framework/GameStartEvent.h"

void StartPanel::TapToStart() {
    Hide();
    GameStartEvent::Invoke();
}
