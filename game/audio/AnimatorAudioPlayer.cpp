/*
 * Turns animation events into calls on the shared AudioPlayer, looking clips up by name in
 * AudioLibrary. Mute blocks new plays only.
 */
#include "game/audio/AnimatorAudioPlayer.h"

#include "engine/audio/AudioLibrary.h"
#include "engine/core/Debug.h"
#include "game/audio/AudioPlayer.h"

void AnimatorAudioPlayer::PlayAudio(const engine::AudioClip* clip) {
    if (!mute) AudioPlayer::Play(clip);
}

void AnimatorAudioPlayer::StopAudio() {
    // Stops the shared source, so clips started by other objects through AudioPlayer end too.
    AudioPlayer::Stop();
}

void AnimatorAudioPlayer::OnAnimationEvent(const engine::AnimationEvent& event) {
    // Events reaching a disabled component or inactive object are ignored.
    if (!isActiveAndEnabled()) return;
    if (event.functionName == "PlayAudio") {
        const engine::AudioClip* clip = engine::AudioLibrary::Find(event.stringParameter);
        if (!clip) {
            engine::Debug::LogWarning("AnimatorAudioPlayer: no sound named '" + event.stringParameter + "'");
            return;
        }
        PlayAudio(clip);
    } else if (event.functionName == "StopAudio") {
        StopAudio();
    }
}
