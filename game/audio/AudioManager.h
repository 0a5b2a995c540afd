#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "game/audio/AudioSourcePool.h"
#include "game/audio/ClipType.h"

#include <map>

/// Hands out audio sources for the audio event assets, from one growing pool per clip type.
class AudioManager : public engine::Component {
public:
    /// The pools by clip type, made on first use.
    std::map<ClipType, engine::Ref<AudioSourcePool>> Sources;

    /// The registered manager (nullptr when none lives).
    static AudioManager* instance();

    /// Plays a clip on the pool of its type (made when missing) and returns the source; nullptr
    /// without a live manager.
    static engine::AudioSource* PlayClip(const engine::AudioClip* targetClip, ClipType clipType, float volume,
                                         bool loop);
    /// Stops a looping source and frees it in the pool of `type`; a one-shot source is left to finish.
    static void StopSource(ClipType type, engine::AudioSource* source);

    void Awake() override;
    void OnDestroy() override;

private:
    AudioSourcePool* PoolOf(ClipType type);
};
