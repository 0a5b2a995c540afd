/*
 * When enabled with playOnAwake set, hands its clip to the shared manager.
 */
#include "game/audio/AAudioPlayer.h"

#include "game/audio/AAduioPlayerManager.h"

void AAudioPlayer::OnEnable() {
    if (!playOnAwake) return;
    if (auto* manager = AAduioPlayerManager::Instance()) manager->PlayAudio(clip, volume, 0.1f);
}
