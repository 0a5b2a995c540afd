#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioDevice.h"
#include "engine/core/Component.h"

#include <vector>

namespace engine {

/// Plays audio clips on its object: one main clip (Play, loop, pause, time) and any number of
/// overlapping one-shots. Its playing state follows the frame clock (unscaled seconds), so it is
/// the same whether or not a sound device is open; time scale does not slow sound down.
class AudioSource : public Component {
public:
    ~AudioSource() override;

    /// The main clip, played by Play().
    const AudioClip* clip = nullptr;
    /// Whether Play() repeats the clip until stopped.
    bool loop = false;
    /// Whether the main clip starts when the source is enabled.
    bool playOnAwake = true;

    /// Loudness, 0..1.
    float volume() const { return volume_; }
    /// Sets the loudness (clamped to 0..1); sounds already playing follow.
    void SetVolume(float v);
    /// Whether the source is silenced (it keeps playing silently).
    bool mute() const { return mute_; }
    /// Silences or un-silences the source.
    void SetMute(bool m);
    /// Playback speed (1 normal; 2 twice as fast and an octave up).
    float pitch() const { return pitch_; }
    /// Sets the playback speed (clamped to 0.05..4).
    void SetPitch(float p);

    /// Starts the main clip from the beginning (restarting it when it plays already).
    void Play();
    /// Plays a clip once on top of whatever plays, at volume() × volumeScale.
    void PlayOneShot(const AudioClip* oneShot, float volumeScale = 1.0f);
    /// Holds everything this source plays.
    void Pause();
    /// Lets held sounds go on.
    void UnPause();
    /// Stops the main clip and every one-shot.
    void Stop();
    /// Whether some sound of this source plays (not paused) right now.
    bool isPlaying() const;
    /// Whether the source is held by Pause().
    bool isPaused() const { return paused_; }
    /// Playback position of the main clip in seconds (0 when it does not play).
    float time() const;
    /// Moves the main clip's playback position.
    void SetTime(float seconds);
    /// Number of one-shots still sounding.
    int activeOneShots() const;

    /// Starts the main clip when playOnAwake is set.
    void OnEnable() override;
    /// Stops everything the source plays.
    void OnDisable() override;
    /// Stops everything the source plays.
    void OnDestroy() override;

private:
    struct Voice {
        const AudioClip* clip = nullptr;
        float volumeScale = 1.0f;
        double position = 0; // seconds of the clip played before `since`
        double since = 0;    // clock when position was taken
        bool loop = false;
        VoiceId device = 0;
    };
    static double Clock();
    double PositionOf(const Voice& v) const;
    bool Ended(const Voice& v) const;
    void Prune() const;
    void Rebase();
    float DeviceVolume(const Voice& v) const;
    void StopVoice(Voice& v);

    float volume_ = 1.0f;
    float pitch_ = 1.0f;
    bool mute_ = false;
    bool paused_ = false;
    bool hasMain_ = false;
    Voice main_;
    mutable std::vector<Voice> oneShots_;
};

} // namespace engine
