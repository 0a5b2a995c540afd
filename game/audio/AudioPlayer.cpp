/*
 * Plays one-shot clips on the source of the registered player and keeps its mute switch in
 * PlayerPrefs. Play and Stop do nothing without a player or source.
 */
#include "game/audio/AudioPlayer.h"

#include "engine/core/PlayerPrefs.h"

namespace {
engine::Ref<AudioPlayer>& Registered() {
    static engine::Ref<AudioPlayer> registered;
    return registered;
}
const char* const kMuteKey = "AudioPlayer";
} // namespace

AudioPlayer* AudioPlayer::Instance() {
    return Registered().get();
}

void AudioPlayer::Awake() {
    if (auto* source = audioSource.get()) source->SetMute(SettingMute());
    // The latest player to wake takes over, hence the check in OnDestroy: an older one going away
    // must not unregister its successor.
    Registered() = this;
}

void AudioPlayer::OnDestroy() {
    if (Registered().get() == this) Registered().Reset();
}

void AudioPlayer::Play(const engine::AudioClip* clip) {
    AudioPlayer* player = Instance();
    if (player && player->audioSource) player->audioSource->PlayOneShot(clip);
}

void AudioPlayer::Stop() {
    AudioPlayer* player = Instance();
    if (player && player->audioSource) player->audioSource->Stop();
}

bool AudioPlayer::SettingMute() {
    return engine::PlayerPrefs::GetInt(kMuteKey, 0) == 1;
}

void AudioPlayer::SetSettingMute(bool muted) {
    // Only stores the value; ChangeMute and Awake are what apply it to a source.
    engine::PlayerPrefs::SetInt(kMuteKey, muted ? 1 : 0);
}

void AudioPlayer::ChangeMute() {
    SetSettingMute(!SettingMute());
    if (auto* source = audioSource.get()) source->SetMute(SettingMute());
}
