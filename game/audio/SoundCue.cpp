/*
 * Maps a sound cue to a clip name, volume and rate, and plays it through AAduioPlayerManager. Info
 * holds the only table; the accessors and Play all read it, so an edit there reaches them all.
 * Vibrate is independent of the cues and obeys a stored setting.
 */
#include "game/audio/SoundCue.h"

#include "engine/audio/AudioLibrary.h"
#include "engine/core/PlayerPrefs.h"
#include "engine/platform/Haptics.h"
#include "game/audio/AAduioPlayerManager.h"

namespace {
struct CueInfo {
    const char* clip;
    float volume;
    float rate;
};

CueInfo Info(SoundCue cue) {
    // There is no default case, so compilers that check enum switches can warn about a cue added
    // without an entry.
    switch (cue) {
    case SoundCue::Punch:
        return {"punch", 0.8f, 0.1f};
    case SoundCue::Kick:
        return {"kick", 0.85f, 0.1f};
    case SoundCue::Knee:
        return {"knee", 0.8f, 0.1f};
    case SoundCue::HitTaken:
        return {"hit", 0.7f, 0.1f};
    case SoundCue::EnemyDeath:
        return {"enemy_death", 0.75f, 0.1f};
    case SoundCue::Gunshot:
        return {"gunshot", 0.6f, 0.08f};
    case SoundCue::Shotgun:
        return {"shotgun", 0.7f, 0.1f};
    case SoundCue::Explosion:
        return {"explosion", 0.8f, 0.1f};
    case SoundCue::Pickup:
        return {"pickup", 0.7f, 0.1f};
    case SoundCue::CoinLand:
        return {"coin", 0.6f, 0.05f};
    case SoundCue::Tap:
        return {"click", 0.6f, 0.05f};
    case SoundCue::PanelOpen:
        return {"panel_open", 0.5f, 0.1f};
    case SoundCue::Purchase:
        return {"purchase", 0.7f, 0.1f};
    case SoundCue::Victory:
        return {"win_jingle", 0.8f, 1.0f};
    case SoundCue::Defeat:
        return {"lose_sting", 0.8f, 1.0f};
    }
    // Reached only by a value that matches no case; it still gets a usable click.
    return {"click", 0.5f, 0.1f};
}
} // namespace

namespace SoundCues {

const char* ClipName(SoundCue cue) {
    return Info(cue).clip;
}

float Volume(SoundCue cue) {
    return Info(cue).volume;
}

float PlayRate(SoundCue cue) {
    return Info(cue).rate;
}

void Play(SoundCue cue) {
    AAduioPlayerManager* manager = AAduioPlayerManager::Instance();
    if (!manager) return;
    // One lookup supplies all three values, so clip, volume and rate belong to the same entry.
    const CueInfo info = Info(cue);
    manager->PlayAudio(engine::AudioLibrary::Find(info.clip), info.volume, info.rate);
}

void Vibrate(float strength, int milliseconds) {
    // Vibration is on until the player's setting says otherwise: a missing value reads as 1, and
    // any stored value but 1 turns it off.
    if (engine::PlayerPrefs::GetInt("Vibrate", 1) == 1) engine::Haptics::Pulse(strength, milliseconds);
}

} // namespace SoundCues
