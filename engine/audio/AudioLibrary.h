#pragma once

#include "engine/audio/AudioClip.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

/// Every audio clip of the game by name (also findable through NamedRegistry<AudioClip> for data
/// assets, once registered). The built-in clips are synthesised by LoadBuiltIns, which start-up calls
/// before the data assets load (and which any lookup here runs first): "punch", "kick", "hit", "gunshot",
/// "shotgun", "explosion", "coin", "click", "whoosh", "win_jingle", "lose_sting" and the looping
/// "music_loop".
class AudioLibrary {
public:
    /// The clip with this name, nullptr when there is none.
    static const AudioClip* Find(std::string_view name);
    /// Adds (or replaces) a clip under its name and returns it.
    static const AudioClip* Register(std::unique_ptr<AudioClip> clip);
    /// Names of every clip, sorted.
    static std::vector<std::string> Names();
    /// Synthesises the built-in clips (done once; later calls do nothing).
    static void LoadBuiltIns();
};

/// The synthesised clips, one function each (used by the library; tests may call them directly).
namespace AudioSynth {
/// Sample rate of every synthesised clip.
constexpr int kRate = 44100;
/// A low body thump with a slap on top.
std::unique_ptr<AudioClip> Punch();
/// A swung kick: air whoosh into a deep thump.
std::unique_ptr<AudioClip> Kick();
/// A short bright impact.
std::unique_ptr<AudioClip> Hit();
/// A pistol crack.
std::unique_ptr<AudioClip> Gunshot();
/// A heavy double-layered blast.
std::unique_ptr<AudioClip> Shotgun();
/// A long rumbling blast.
std::unique_ptr<AudioClip> Explosion();
/// A two-note bright pickup chime.
std::unique_ptr<AudioClip> Coin();
/// A tiny interface tick.
std::unique_ptr<AudioClip> Click();
/// Moving air.
std::unique_ptr<AudioClip> Whoosh();
/// A rising major arpeggio that ends on a chord.
std::unique_ptr<AudioClip> WinJingle();
/// A falling, sagging three-note sting.
std::unique_ptr<AudioClip> LoseSting();
/// An upbeat loop of four bars that repeats seamlessly.
std::unique_ptr<AudioClip> MusicLoop();
} // namespace AudioSynth

} // namespace engine
