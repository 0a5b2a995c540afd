/*
 * Lends out audio sources and takes them back without any callback: each Play first sweeps
 * AllSource for sources that have finished, then uses the front of the free queue.
 */
#include "game/audio/AudioSourcePool.h"

#include "engine/core/GameObject.h"

#include <algorithm>

void AudioSourcePool::Initiate() {
    AllSource.clear();
    EmptySources.clear();
}

bool AudioSourcePool::Queued(const engine::AudioSource* source) const {
    return std::any_of(EmptySources.begin(), EmptySources.end(),
                       [source](const auto& ref) { return ref.get() == source; });
}

engine::AudioSource* AudioSourcePool::Play(const engine::AudioClip* clip, float Volume, bool loop) {
    for (const auto& ref : AllSource) {
        engine::AudioSource* s = ref.get();
        // The Queued check keeps a source from entering the queue twice, which would let two plays
        // claim it and the second cut off the first.
        if (s && !s->isPlaying() && !Queued(s)) EmptySources.push_back(ref);
    }
    // A source torn down with its object is no longer free.
    while (!EmptySources.empty() && !EmptySources.front())
        EmptySources.pop_front();
    if (EmptySources.empty()) {
        auto* made = gameObject()->AddComponent<engine::AudioSource>();
        made->playOnAwake = false;
        AllSource.emplace_back(made);
        EmptySources.emplace_back(made);
    }
    // The queue cannot be empty here, as a source was just added if none was free.
    engine::AudioSource* source = EmptySources.front().get();
    EmptySources.pop_front();
    source->SetVolume(Volume);
    source->clip = clip;
    source->loop = loop;
    source->Play();
    return source;
}

void AudioSourcePool::StopSource(engine::AudioSource* source) {
    if (!source) return;
    source->Stop();
    if (!Queued(source)) EmptySources.emplace_back(source);
}
