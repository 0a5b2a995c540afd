/*
 * Plays the tap sound and hides the panel before raising GameStartEvent, so listeners run after
 * Hide.
 */
#include "game/framework/StartPanel.h"

#include "game/audio/SoundCue.h"
#include "game/framework/GameStartEvent.h"

void StartPanel::TapToStart() {
    SoundCues::Play(SoundCue::Tap);
    Hide();
    GameStartEvent::Invoke();
}
