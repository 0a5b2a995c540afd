#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Object.h"
#include "engine/core/ScriptableObject.h"
#include "engine/core/Types.h"
#include "game/audio/ClipType.h"

#include <vector>

/// A sound designers bind to controls and animations: knows which clip plays next, at which random
/// volume and whether it loops, and plays it through `AudioManager`.
class HyperAudioEvent : public engine::ScriptableObject {
public:
    /// Which pool plays the clip.
    ClipType clipType = ClipType::sfx;
    /// x = lowest volume, y = highest volume.
    engine::Vector2 volumeRange{0.0f, 0.0f};
    /// The source of the last play.
    engine::Ref<engine::AudioSource> cachedSource;

    /// Whether the clip repeats until stopped (false here).
    virtual bool loop() const { return false; }
    /// The clip to play now.
    virtual const engine::AudioClip* GetClip() = 0;

    /// A fresh random volume between volumeRange.x and volumeRange.y.
    float volume() const;
    /// Plays the next clip through `AudioManager` and keeps its source (empty without a manager).
    void PlayClip();

    void Deserialize(engine::AssetReader& reader) override;
};

/// Always the same clip.
class HyperAudioEvent_Simple : public HyperAudioEvent {
public:
    /// The clip.
    engine::AudioClip* clip = nullptr;
    const engine::AudioClip* GetClip() override { return clip; }
    void Deserialize(engine::AssetReader& reader) override;
};

/// A clip picked uniformly at random on every play.
class HyperAudioEvent_Random : public HyperAudioEvent {
public:
    /// The clips to pick from.
    std::vector<engine::AudioClip*> clips;
    const engine::AudioClip* GetClip() override;
    void Deserialize(engine::AssetReader& reader) override;
};

/// The clips in order, wrapping after the last.
class HyperAudioEvent_Sequenced : public HyperAudioEvent {
public:
    /// The clips, played in order.
    std::vector<engine::AudioClip*> clips;
    /// Index of the clip of the next play.
    int CurrentIndex = 0;
    const engine::AudioClip* GetClip() override;
    void Deserialize(engine::AssetReader& reader) override;
};

/// One clip that loops until StopAudio.
class HyperAudioEvent_loop : public HyperAudioEvent {
public:
    /// The looping clip.
    engine::AudioClip* clip = nullptr;
    bool loop() const override { return true; }
    const engine::AudioClip* GetClip() override { return clip; }
    /// Stops the loop, when the last play's source still plays this clip.
    void StopAudio();
    /// Re-levels the loop, when the last play's source still plays this clip.
    void SetVolume(float newVolume);
    void Deserialize(engine::AssetReader& reader) override;

private:
    bool StillMine() const;
};
