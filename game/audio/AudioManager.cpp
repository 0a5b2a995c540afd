/*
 * Keeps one registered manager and routes each clip to the pool of its type. The static calls find
 * the manager through Registered and do nothing when there is none; PoolOf creates pools on demand
 * as child objects.
 */
#include "game/audio/AudioManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"

namespace {
engine::Ref<AudioManager>& Registered() {
    static engine::Ref<AudioManager> registered;
    return registered;
}
} // namespace

AudioManager* AudioManager::instance() {
    return Registered().get();
}

void AudioManager::Awake() {
    if (Registered() && Registered().get() != this) {
        engine::Destroy(gameObject()); // the first manager stays
        return;
    }
    Registered() = this;
}

void AudioManager::OnDestroy() {
    // A duplicate destroyed in Awake also gets here and must not clear the first manager's
    // registration.
    if (Registered().get() == this) Registered().Reset();
}

AudioSourcePool* AudioManager::PoolOf(ClipType type) {
    auto it = Sources.find(type);
    // An entry whose pool is gone counts as missing and is overwritten below.
    if (it != Sources.end() && it->second) return it->second.get();
    engine::GameObject* go = engine::GameObject::Create(ClipTypeName(type), transform());
    auto* pool = go->AddComponent<AudioSourcePool>();
    pool->Initiate();
    Sources[type] = pool;
    return pool;
}

engine::AudioSource* AudioManager::PlayClip(const engine::AudioClip* targetClip, ClipType clipType,
                                            float volume, bool loop) {
    AudioManager* manager = instance();
    if (!manager) return nullptr;
    return manager->PoolOf(clipType)->Play(targetClip, volume, loop);
}

void AudioManager::StopSource(ClipType type, engine::AudioSource* source) {
    AudioManager* manager = instance();
    // One-shots need no stop, since the pool takes them back once they finish.
    if (!manager || !source || !source->loop) return;
    auto it = manager->Sources.find(type);
    if (it == manager->Sources.end() || !it->second) return;
    it->second->StopSource(source);
}
