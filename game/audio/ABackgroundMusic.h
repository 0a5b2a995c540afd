#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"

/// Starts the scene's music through `AAduioPlayerManager` on its first frame.
class ABackgroundMusic : public engine::Component {
public:
    /// The looping music.
    const engine::AudioClip* music = nullptr;

    void Start() override;
};
