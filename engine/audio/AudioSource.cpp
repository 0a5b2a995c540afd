/*
 * Plays a main clip and overlapping one-shots by keeping two records of each: a position worked
 * out from the unscaled clock, and a handle to the device voice that makes it heard. The clock
 * side alone decides what has ended. A voice stores the seconds played up to a moment and that
 * moment, so a change of pitch or a hold first folds the elapsed time into the stored position.
 * Disabling, destroying or stopping the source drops its voices.
 */
#include "engine/audio/AudioSource.h"

#include "engine/core/Time.h"

#include <algorithm>
#include <cmath>

namespace engine {

// A voice holds a bare handle, so letting the members die would not stop the device.
AudioSource::~AudioSource() {
    StopVoice(main_);
    for (auto& v : oneShots_)
        StopVoice(v);
}

double AudioSource::Clock() {
    return Time::unscaledTimeAsDouble();
}

// Elapsed clock time counts at the current pitch: position 1.5, since 10, clock 12 and pitch 2
// give 1.5 + 2 × 2 = 5.5. A loop's position keeps growing past the clip's length.
double AudioSource::PositionOf(const Voice& v) const {
    const double played = paused_ ? 0.0 : (Clock() - v.since) * static_cast<double>(pitch_);
    return v.position + std::max(0.0, played);
}

bool AudioSource::Ended(const Voice& v) const {
    if (!v.clip) return true;
    // The small tolerance lets a position that rounding leaves just short still count as the end.
    // A looping voice does not run out by itself.
    return !v.loop && PositionOf(v) >= static_cast<double>(v.clip->length()) - 1e-9;
}

void AudioSource::Prune() const {
    oneShots_.erase(
        std::remove_if(oneShots_.begin(), oneShots_.end(), [this](const Voice& v) { return Ended(v); }),
        oneShots_.end());
}

void AudioSource::Rebase() {
    const double now = Clock();
    auto rebase = [&](Voice& v) {
        v.position = PositionOf(v);
        v.since = now;
    };
    if (hasMain_) rebase(main_);
    for (auto& v : oneShots_)
        rebase(v);
}

float AudioSource::DeviceVolume(const Voice& v) const {
    return mute_ ? 0.0f : volume_ * v.volumeScale;
}

void AudioSource::StopVoice(Voice& v) {
    if (v.device) AudioDevice::Stop(v.device);
    v.device = 0;
}

void AudioSource::SetVolume(float v) {
    volume_ = std::clamp(v, 0.0f, 1.0f);
    if (hasMain_) AudioDevice::SetVolume(main_.device, DeviceVolume(main_));
    for (auto& s : oneShots_)
        AudioDevice::SetVolume(s.device, DeviceVolume(s));
}

void AudioSource::SetMute(bool m) {
    mute_ = m;
    SetVolume(volume_);
}

void AudioSource::SetPitch(float p) {
    // Time played so far must be banked at the old pitch: after 2 seconds at pitch 1, a bare
    // switch to pitch 2 would jump the position to 4.
    Rebase();
    pitch_ = std::clamp(p, 0.05f, 4.0f);
}

void AudioSource::Play() {
    if (!isActiveAndEnabled() || !clip) return;
    StopVoice(main_);
    paused_ = false;
    Rebase(); // one-shots keep their place
    main_ = Voice{clip, 1.0f, 0.0, Clock(), loop, 0};
    main_.device = AudioDevice::Start(*clip, DeviceVolume(main_), pitch_, loop, 0.0f);
    hasMain_ = true;
}

void AudioSource::PlayOneShot(const AudioClip* oneShot, float volumeScale) {
    if (!isActiveAndEnabled() || !oneShot) return;
    Prune();
    Voice v{oneShot, std::max(0.0f, volumeScale), 0.0, Clock(), false, 0};
    // A one-shot asked for while the source is held waits with the rest and sounds on UnPause.
    if (!paused_) v.device = AudioDevice::Start(*oneShot, DeviceVolume(v), pitch_, false, 0.0f);
    oneShots_.push_back(v);
}

void AudioSource::Pause() {
    if (paused_) return;
    // Must come before the flag is set, since a held source reports the stored position alone.
    Rebase();
    paused_ = true;
    if (hasMain_) AudioDevice::Pause(main_.device);
    for (auto& v : oneShots_)
        AudioDevice::Pause(v.device);
}

void AudioSource::UnPause() {
    if (!paused_) return;
    paused_ = false;
    const double now = Clock();
    if (hasMain_) {
        // Restarting the span here keeps the held time out of the position.
        main_.since = now;
        AudioDevice::Resume(main_.device);
    }
    for (auto& v : oneShots_) {
        v.since = now;
        if (v.device)
            AudioDevice::Resume(v.device);
        else if (v.clip)
            v.device =
                AudioDevice::Start(*v.clip, DeviceVolume(v), pitch_, false, static_cast<float>(v.position));
    }
}

void AudioSource::Stop() {
    StopVoice(main_);
    hasMain_ = false;
    main_ = Voice{};
    for (auto& v : oneShots_)
        StopVoice(v);
    oneShots_.clear();
    paused_ = false;
}

bool AudioSource::isPlaying() const {
    if (paused_) return false;
    if (hasMain_ && !Ended(main_)) return true;
    Prune();
    return !oneShots_.empty();
}

float AudioSource::time() const {
    if (!hasMain_ || Ended(main_)) return 0.0f;
    const double len = main_.clip->length();
    double p = PositionOf(main_);
    // Position 7.5 in a looping clip of 2 seconds reads 1.5.
    if (main_.loop && len > 0) p = std::fmod(p, len);
    return static_cast<float>(p);
}

void AudioSource::SetTime(float seconds) {
    if (!hasMain_ || !main_.clip) return;
    const float len = main_.clip->length();
    main_.position = std::clamp(static_cast<double>(seconds), 0.0, static_cast<double>(len));
    main_.since = Clock();
    StopVoice(main_);
    if (!paused_ && !Ended(main_))
        main_.device = AudioDevice::Start(*main_.clip, DeviceVolume(main_), pitch_, main_.loop, seconds);
}

int AudioSource::activeOneShots() const {
    Prune();
    return static_cast<int>(oneShots_.size());
}

void AudioSource::OnEnable() {
    if (playOnAwake && clip) Play();
}

void AudioSource::OnDisable() {
    Stop();
}

void AudioSource::OnDestroy() {
    Stop();
}

} // namespace engine
