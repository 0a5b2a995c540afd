#pragma once

#include "engine/audio/AudioClip.h"

#include <memory>

// The game's sounds, made in code from the engine's synthesis blocks.
namespace content::GameSounds {

/// A low body thump with a slap on top.
std::unique_ptr<engine::AudioClip> Punch();
/// A swung kick: air whoosh into a deep thump.
std::unique_ptr<engine::AudioClip> Kick();
/// A short bright impact.
std::unique_ptr<engine::AudioClip> Hit();
/// A pistol crack.
std::unique_ptr<engine::AudioClip> Gunshot();
/// A heavy double-layered blast.
std::unique_ptr<engine::AudioClip> Shotgun();
/// A long rumbling blast.
std::unique_ptr<engine::AudioClip> Explosion();
/// A two-note bright pickup chime.
std::unique_ptr<engine::AudioClip> Coin();
/// A tiny interface tick.
std::unique_ptr<engine::AudioClip> Click();
/// Moving air.
std::unique_ptr<engine::AudioClip> Whoosh();
/// A rising major arpeggio that ends on a chord.
std::unique_ptr<engine::AudioClip> WinJingle();
/// A falling, sagging three-note sting.
std::unique_ptr<engine::AudioClip> LoseSting();
/// An upbeat loop of four bars that repeats seamlessly.
std::unique_ptr<engine::AudioClip> MusicLoop();

} // namespace content::GameSounds

namespace content {
/// Adds the game's sounds to the audio library ("punch", "kick", "hit", "gunshot", "shotgun",
/// "explosion", "coin", "click", "whoosh", "win_jingle", "lose_sting" and the looping
/// "music_loop"), keeping any clip already registered under one of those names. Done once.
void RegisterGameSounds();
} // namespace content
