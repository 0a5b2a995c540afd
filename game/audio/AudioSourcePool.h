#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"

#include <deque>
#include <vector>

/// A growing set of audio sources on one object: a play takes a free source, or makes one when
/// every source is busy; finished sources are reused.
class AudioSourcePool : public engine::Component {
public:
    /// Every source the pool has made.
    std::vector<engine::Ref<engine::AudioSource>> AllSource;
    /// The sources that are free, in the order they were freed.
    std::deque<engine::Ref<engine::AudioSource>> EmptySources;

    /// Starts with no sources.
    void Initiate();
    /// Plays a clip on a free source (made when none is free) and returns that source.
    engine::AudioSource* Play(const engine::AudioClip* clip, float Volume, bool loop);
    /// Stops a source and frees it for the next play.
    void StopSource(engine::AudioSource* source);

private:
    bool Queued(const engine::AudioSource* source) const;
};
