#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"

/// One audio source for the light one-shot clips of animation events, with the player's persistent
/// mute switch ("AudioPlayer", 1 = muted).
class AudioPlayer : public engine::Component {
public:
    /// The source every clip plays on.
    engine::Ref<engine::AudioSource> audioSource;

    /// The live player (nullptr when none).
    static AudioPlayer* Instance();
    /// Plays a clip once on the player's source; overlapping clips mix.
    static void Play(const engine::AudioClip* clip);
    /// Stops everything on the player's source.
    static void Stop();
    /// Whether the light sounds are muted (stored under "AudioPlayer", default 0).
    static bool SettingMute();
    /// Stores the mute switch.
    static void SetSettingMute(bool muted);
    /// Flips the mute switch and applies it to the source.
    void ChangeMute();

    void Awake() override;
    void OnDestroy() override;
};
