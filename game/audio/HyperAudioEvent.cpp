/*
 * Implements the sound events: PlayClip asks the subclass for a clip and loop flag, draws a volume
 * and plays through AudioManager. It keeps the returned source so that a looping event can later
 * stop or re-level it.
 */
#include "game/audio/HyperAudioEvent.h"

#include "engine/core/AssetDatabase.h"
#include "engine/core/Random.h"
#include "game/audio/AudioManager.h"

#include <string>

float HyperAudioEvent::volume() const {
    return engine::Random::Range(volumeRange.x, volumeRange.y);
}

void HyperAudioEvent::PlayClip() {
    cachedSource = AudioManager::PlayClip(GetClip(), clipType, volume(), loop());
}

void HyperAudioEvent::Deserialize(engine::AssetReader& reader) {
    engine::ScriptableObject::Deserialize(reader);
    std::string type;
    // A missing field keeps the default, while any text other than "music" selects sfx.
    if (reader.Field("clipType", type)) clipType = type == "music" ? ClipType::music : ClipType::sfx;
    std::vector<float> range;
    // A range without exactly two numbers is ignored and the current one stays.
    if (reader.Field("volumeRange", range) && range.size() == 2) volumeRange = {range[0], range[1]};
}

const engine::AudioClip* HyperAudioEvent_Random::GetClip() {
    // Without this check the upper bound below would be -1.
    if (clips.empty()) return nullptr;
    return clips[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(clips.size()) - 1))];
}

const engine::AudioClip* HyperAudioEvent_Sequenced::GetClip() {
    if (clips.empty()) return nullptr;
    // The modulo on reading keeps a CurrentIndex beyond the list in range: 5 with three clips
    // plays index 2. The step below then wraps, so plays run 0, 1, 2, 0.
    const engine::AudioClip* clip = clips[static_cast<size_t>(CurrentIndex) % clips.size()];
    CurrentIndex = (CurrentIndex + 1) % static_cast<int>(clips.size());
    return clip;
}

bool HyperAudioEvent_loop::StillMine() const {
    const engine::AudioSource* source = cachedSource.get();
    // The pool may have lent the source to another event since; a different clip on it shows that,
    // and the loop must then leave it alone.
    return source && clip && source->clip == clip;
}

void HyperAudioEvent_loop::StopAudio() {
    if (StillMine()) AudioManager::StopSource(clipType, cachedSource.get());
}

void HyperAudioEvent_loop::SetVolume(float newVolume) {
    if (StillMine()) cachedSource->SetVolume(newVolume);
}

void HyperAudioEvent_Simple::Deserialize(engine::AssetReader& reader) {
    // The base call reads clipType and volumeRange, which every kind of event shares.
    HyperAudioEvent::Deserialize(reader);
    reader.FieldNamed("clip", clip);
}

void HyperAudioEvent_Random::Deserialize(engine::AssetReader& reader) {
    HyperAudioEvent::Deserialize(reader);
    reader.FieldNamed("clips", clips);
}

void HyperAudioEvent_Sequenced::Deserialize(engine::AssetReader& reader) {
    HyperAudioEvent::Deserialize(reader);
    reader.FieldNamed("clips", clips);
}

void HyperAudioEvent_loop::Deserialize(engine::AssetReader& reader) {
    HyperAudioEvent::Deserialize(reader);
    reader.FieldNamed("clip", clip);
}

// Only the concrete kinds are registered; the base class is abstract because of GetClip.
REGISTER_ASSET(HyperAudioEvent_Simple)
REGISTER_ASSET(HyperAudioEvent_Random)
REGISTER_ASSET(HyperAudioEvent_Sequenced)
REGISTER_ASSET(HyperAudioEvent_loop)
