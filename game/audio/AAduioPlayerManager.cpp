/*
 * Plays sound effects and looping music through audio sources created on the manager's own object,
 * one for each clip name, and remembers them in two maps. The on/off flags and volumes live in
 * PlayerPrefs and are read back whenever they are needed, so the object holds no copy of them.
 * Changing a volume stores it first and then re-levels the existing sources from the stored value.
 */
#include "game/audio/AAduioPlayerManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/PlayerPrefs.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"

namespace {
// These strings name the saved settings; a renamed key would make players fall back to the
// defaults.
const char* const kSoundKey = "IsSoundPrefKey";
const char* const kMusicKey = "IsMusicPrefKey";
const char* const kSoundVolumeKey = "SoundEffectVolumePrefKey";
const char* const kMusicVolumeKey = "MusicVolumePrefKey";
} // namespace

// A function-local static shared by Instance, which fills it, and OnDestroy, which empties it.
engine::Ref<AAduioPlayerManager>& AAduioPlayerManager::instance() {
    static engine::Ref<AAduioPlayerManager> cached;
    return cached;
}

AAduioPlayerManager* AAduioPlayerManager::Instance() {
    auto& cached = instance();
    if (!cached) cached = engine::FindObjectOfType<AAduioPlayerManager>(true);
    return cached.get();
}

void AAduioPlayerManager::OnDestroy() {
    // Only the cached manager clears the reference; destroying a second one leaves it in place.
    if (instance().get() == this) instance().Reset();
}

bool AAduioPlayerManager::IsSoundOn() {
    // Only a stored 1 counts as on; a missing key reads as 1.
    return engine::PlayerPrefs::GetInt(kSoundKey, 1) == 1;
}

void AAduioPlayerManager::SetIsSoundOn(bool on) {
    engine::PlayerPrefs::SetInt(kSoundKey, on ? 1 : 0);
}

bool AAduioPlayerManager::IsMusicOn() {
    return engine::PlayerPrefs::GetInt(kMusicKey, 1) == 1;
}

void AAduioPlayerManager::SetIsMusicOn(bool on) {
    engine::PlayerPrefs::SetInt(kMusicKey, on ? 1 : 0);
}

float AAduioPlayerManager::SoundEffectVolume() {
    return engine::PlayerPrefs::GetFloat(kSoundVolumeKey, 1.0f);
}

void AAduioPlayerManager::SetSoundEffectVolume(float volume) {
    engine::PlayerPrefs::SetFloat(kSoundVolumeKey, volume);
    UpdateSoundEffectVolumes();
}

float AAduioPlayerManager::MusicEffectVolume() {
    return engine::PlayerPrefs::GetFloat(kMusicVolumeKey, 1.0f);
}

void AAduioPlayerManager::SetMusicEffectVolume(float volume) {
    engine::PlayerPrefs::SetFloat(kMusicVolumeKey, volume);
    UpdateMusicVolumes();
}

// The first play of a clip name creates its source and pack; later plays reuse them. Clips with
// equal names share one source and one rate limit.
void AAduioPlayerManager::PlayAudio(const engine::AudioClip* clip, float volume, float playRate) {
    if (!clip || !IsSoundOn()) return;
    const float now = engine::Time::time();
    auto it = _soundEffectPacks.find(clip->name());
    if (it == _soundEffectPacks.end()) {
        AudioPack pack;
        auto* source = gameObject()->AddComponent<engine::AudioSource>();
        source->playOnAwake = false;
        pack.source = source;
        pack.baseVolume = volume;
        source->SetVolume(SoundEffectVolume() * volume);
        pack.playRate = playRate;
        pack.lastPlay = now;
        source->PlayOneShot(clip);
        _soundEffectPacks.emplace(clip->name(), pack);
        return;
    }
    AudioPack& pack = it->second;
    // playRate is the least time between plays, not a frequency. With 0.1 and a play at 2.00, a
    // request at 2.05 is dropped and one at 2.20 is heard. A dropped request leaves lastPlay
    // alone, so constant requests cannot silence the clip for good.
    if (now - pack.lastPlay < pack.playRate) {
        ++_dropped[clip->name()];
        return;
    }
    if (engine::AudioSource* source = pack.source.get()) {
        source->SetVolume(SoundEffectVolume() * volume);
        source->PlayOneShot(clip);
    }
    pack.lastPlay = now;
}

// Unlike PlayAudio, this does not return when music is off: the source is still set up, so that
// UpdateMusicVolumes can start it once music is switched on.
void AAduioPlayerManager::PlayMusic(const engine::AudioClip* clip, float volume, float playRate) {
    if (!clip) return;
    const float now = engine::Time::time();
    auto it = _musicPacks.find(clip->name());
    if (it == _musicPacks.end()) {
        AudioPack pack;
        auto* source = gameObject()->AddComponent<engine::AudioSource>();
        source->playOnAwake = false;
        pack.source = source;
        source->clip = clip;
        source->SetVolume(MusicEffectVolume() * volume);
        pack.baseVolume = volume;
        pack.playRate = playRate;
        pack.lastPlay = now;
        source->loop = true;
        if (IsMusicOn()) source->Play();
        _musicPacks.emplace(clip->name(), pack);
        return;
    }
    AudioPack& pack = it->second;
    if (now - pack.lastPlay < pack.playRate) return;
    if (engine::AudioSource* source = pack.source.get()) {
        source->SetVolume(MusicEffectVolume() * volume);
        source->clip = clip;
        if (IsMusicOn()) source->Play();
    }
    pack.lastPlay = now;
}

void AAduioPlayerManager::UpdateSoundEffectVolumes() {
    const float v = SoundEffectVolume();
    // A base volume of 0.5 under a setting of 0.4 gives 0.2. The base is kept apart from the
    // setting, so repeated changes do not build up.
    for (auto& [name, pack] : _soundEffectPacks)
        if (auto* source = pack.source.get()) source->SetVolume(pack.baseVolume * v);
}

void AAduioPlayerManager::UpdateMusicVolumes() {
    const float v = MusicEffectVolume();
    const bool on = IsMusicOn();
    for (auto& [name, pack] : _musicPacks) {
        engine::AudioSource* source = pack.source.get();
        if (!source) continue;
        source->SetVolume(pack.baseVolume * v);
        if (!on) {
            source->Pause();
        } else if (source->isPaused()) {
            source->UnPause();
        } else if (!source->isPlaying()) {
            source->Play(); // music that was set up while switched off starts now
        }
    }
}

// Looks the name up without inserting it; a clip that was never limited gives 0. Music requests
// skipped by PlayMusic are not counted.
int AAduioPlayerManager::DroppedPlays(const std::string& clipName) const {
    auto it = _dropped.find(clipName);
    return it == _dropped.end() ? 0 : it->second;
}
