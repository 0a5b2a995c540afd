#pragma once

#include "engine/animation/AnimationEvents.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"

/// Plays the clips named by its object's animation events ("PlayAudio" with the clip's name,
/// "StopAudio") through `AudioPlayer`. Footsteps and swings come from here; they are not rate-limited.
class AnimatorAudioPlayer : public engine::Component, public engine::AnimationEventListener {
public:
    /// Keeps this object's clips silent.
    bool mute = false;

    /// Plays a clip once, unless muted.
    void PlayAudio(const engine::AudioClip* clip);
    /// Stops the player's sounds (also when muted).
    void StopAudio();

    void OnAnimationEvent(const engine::AnimationEvent& event) override;
};
