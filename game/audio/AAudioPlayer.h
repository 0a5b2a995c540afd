#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"

/// Plays a sound effect through `AAduioPlayerManager` each time its object is enabled.
class AAudioPlayer : public engine::Component {
public:
    /// Whether enabling the object plays the clip.
    bool playOnAwake = false;
    /// The sound effect.
    const engine::AudioClip* clip = nullptr;
    /// Its volume.
    float volume = 0;

    void OnEnable() override;
};
