/*
 * Opens and closes a panel, with the flag guarding against repeats. The flag changes before
 * PanelUpdate, which reads it to decide between counting up and down.
 */
#include "game/framework/GameUIPanel.h"

#include "game/audio/SoundCue.h"
#include "game/framework/GameUIPanelsManager.h"

void GameUIPanel::Show() {
    if (!gameObject()->activeInHierarchy() || isActive_) return;
    isActive_ = true;
    if (content) content->SetActive(true);
    OnShow();
    SoundCues::Play(SoundCue::PanelOpen);
    OpenedEvent.Raise();
    GameUIPanelsManager::PanelUpdate(this);
}

void GameUIPanel::Hide() {
    if (!gameObject()->activeInHierarchy() || !isActive_) return;
    isActive_ = false;
    GameUIPanelsManager::PanelUpdate(this);
    OnHide();
    ClosedEvent.Raise();
    if (content) content->SetActive(false);
}

void GameUIPanel::OnDestroy() {
    // A panel destroyed while open still has to leave the global count.
    if (isActive_) {
        isActive_ = false;
        GameUIPanelsManager::PanelUpdate(this);
    }
}
