/*
 * Hands its music to the shared manager, if one exists.
 */
#include "game/audio/ABackgroundMusic.h"

#include "game/audio/AAduioPlayerManager.h"

void ABackgroundMusic::Start() {
    if (auto* manager = AAduioPlayerManager::Instance()) manager->PlayMusic(music, 0.5f, 0.1f);
}
