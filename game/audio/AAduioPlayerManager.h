#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "game/audio/AudioPack.h"

#include <map>
#include <string>

/// Plays the game's one-shot sound effects and looping music under the player's stored audio
/// settings, with one source per distinct clip so a clip can be rate-limited and re-levelled.
class AAduioPlayerManager : public engine::Component {
public:
    /// The live manager: the cached one, else the first found in the loaded scenes (inactive too).
    static AAduioPlayerManager* Instance();

    /// Whether sound effects play ("IsSoundPrefKey", default on).
    static bool IsSoundOn();
    /// Stores the sound-effects flag; changes nothing else at once.
    static void SetIsSoundOn(bool on);
    /// Whether music plays ("IsMusicPrefKey", default on).
    static bool IsMusicOn();
    /// Stores the music flag; music follows at the next UpdateMusicVolumes or PlayMusic.
    static void SetIsMusicOn(bool on);
    /// Sound-effect volume ("SoundEffectVolumePrefKey", default 1).
    static float SoundEffectVolume();
    /// Stores the sound-effect volume, then re-levels every sound-effect source.
    void SetSoundEffectVolume(float volume);
    /// Music volume ("MusicVolumePrefKey", default 1).
    static float MusicEffectVolume();
    /// Stores the music volume, then re-levels (and pauses or resumes) every music source.
    void SetMusicEffectVolume(float volume);

    /// Plays a clip once, unless sound is off or the clip played less than its rate ago.
    void PlayAudio(const engine::AudioClip* clip, float volume, float playRate);
    /// Starts a clip as looping music, unless it was (re)started less than its rate ago.
    void PlayMusic(const engine::AudioClip* clip, float volume, float playRate);
    /// Every sound-effect source's volume = its base volume × SoundEffectVolume.
    void UpdateSoundEffectVolumes();
    /// Every music source's volume = its base volume × MusicEffectVolume; paused while music is off.
    void UpdateMusicVolumes();

    /// Sound-effect sources by clip name.
    std::map<std::string, AudioPack> _soundEffectPacks;
    /// Music sources by clip name.
    std::map<std::string, AudioPack> _musicPacks;

    /// How many plays of a clip the rate limit has dropped in this scene (a tuning aid for tests).
    int DroppedPlays(const std::string& clipName) const;

    void OnDestroy() override;

private:
    static engine::Ref<AAduioPlayerManager>& instance();
    std::map<std::string, int> _dropped;
};
