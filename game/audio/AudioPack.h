#pragma once

#include "engine/audio/AudioSource.h"
#include "engine/core/Object.h"

/// One sound-effect or music source of `AAduioPlayerManager`, kept per distinct clip.
struct AudioPack {
    /// The source created for this clip.
    engine::Ref<engine::AudioSource> source;
    /// Shortest time between two plays of this clip, seconds.
    float playRate = 0.1f;
    /// Game time when the clip was last (re)started, seconds.
    float lastPlay = 0;
    /// Volume asked for when the pack was created, before the volume setting applies.
    float baseVolume = 0;
};
