/*
 * Drives pause and the speed toggle by passing clicks to GameTimeManager, which holds the chosen
 * speed. The resume panel's active state doubles as the paused flag, so no separate field has to
 * be kept in step.
 */
#include "game/framework/GameSpeedControls.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Text.h"
#include "game/economy/GameTimeManager.h"

void GameSpeedControls::Start() {
    // A level starts running at the speed chosen last, never frozen.
    GameTimeManager::UnFreezeTime();
    if (resumePanel) resumePanel->SetActive(false);
    Refresh();
}

void GameSpeedControls::OnDestroy() {
    GameTimeManager::UnFreezeTime();
    // Set after unfreezing, so that the clock ends at 1 whatever speed the level ran at.
    engine::Time::timeScale = 1; // the menu runs at normal speed
}

void GameSpeedControls::OnPauseClick() {
    GameTimeManager::FreezeTime();
    if (resumePanel) resumePanel->SetActive(true);
}

void GameSpeedControls::OnResumeClick() {
    if (resumePanel) resumePanel->SetActive(false);
    GameTimeManager::UnFreezeTime();
}

void GameSpeedControls::OnSpeedClick() {
    // Toggles on a threshold: at 1 the click sets 2, and at 2 or more it sets 1.
    GameTimeManager::SetTime(GameTimeManager::CurrentTimeScale() >= 2 ? 1.0f : 2.0f);
    Refresh();
}

bool GameSpeedControls::IsPaused() const {
    return resumePanel && resumePanel->activeSelf();
}

void GameSpeedControls::Refresh() {
    if (txtSpeed) txtSpeed->SetText(GameTimeManager::CurrentTimeScale() >= 2 ? "2\u00d7" : "1\u00d7");
}
