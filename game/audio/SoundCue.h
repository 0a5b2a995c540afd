#pragma once

/// The game's sound moments. Each plays its clip through `AAduioPlayerManager` with its volume and
/// rate limit, so every place in the game that makes a sound goes through SoundCues::Play.
enum class SoundCue {
    Punch,
    Kick,
    Knee,
    HitTaken,
    EnemyDeath,
    Gunshot,
    Shotgun,
    Explosion,
    Pickup,
    CoinLand,
    Tap,
    PanelOpen,
    Purchase,
    Victory,
    Defeat,
};

namespace SoundCues {
/// Every cue, in declaration order.
inline constexpr SoundCue kAll[] = {
    SoundCue::Punch,   SoundCue::Kick,      SoundCue::Knee,      SoundCue::HitTaken, SoundCue::EnemyDeath,
    SoundCue::Gunshot, SoundCue::Shotgun,   SoundCue::Explosion, SoundCue::Pickup,   SoundCue::CoinLand,
    SoundCue::Tap,     SoundCue::PanelOpen, SoundCue::Purchase,  SoundCue::Victory,  SoundCue::Defeat};
/// Name of the cue's clip in the audio library.
const char* ClipName(SoundCue cue);
/// Volume the cue plays at (before the sound-effect volume setting).
float Volume(SoundCue cue);
/// Shortest time between two plays of the cue's clip, seconds.
float PlayRate(SoundCue cue);
/// Plays the cue through the scene's `AAduioPlayerManager` (nothing without one or with sound off).
void Play(SoundCue cue);
/// A short vibration (fighter hit, victory), unless the player switched "Vibrate" off.
void Vibrate(float strength, int milliseconds);
} // namespace SoundCues
