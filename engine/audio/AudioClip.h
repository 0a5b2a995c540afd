#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace engine {

/// A sound kept in memory: interleaved PCM samples in [-1, 1], one or two channels.
class AudioClip {
public:
    /// Makes a clip from float samples (interleaved when stereo).
    AudioClip(std::string name, std::vector<float> samples, int channels = 1, int frequency = 44100);
    /// Makes a clip whose samples `make` produces the first time they are read (data()); its
    /// length is known before that, so a clip that is only scheduled (headless) is never made.
    /// Samples of another count than `frames` × `channels` are cut or padded with silence.
    AudioClip(std::string name, int frames, int channels, int frequency,
              std::function<std::vector<float>()> make);
    /// Makes a clip from 16-bit samples (interleaved when stereo).
    static std::unique_ptr<AudioClip> FromInt16(std::string name, const std::vector<std::int16_t>& samples,
                                                int channels = 1, int frequency = 44100);

    /// Name the game and data assets refer to it by.
    const std::string& name() const { return name_; }
    /// 1 for mono, 2 for stereo.
    int channels() const { return channels_; }
    /// Sample frames per second.
    int frequency() const { return frequency_; }
    /// Number of sample frames (samples per channel).
    int samples() const { return frames_; }
    /// Length in seconds.
    float length() const {
        return frequency_ > 0 ? static_cast<float>(frames_) / static_cast<float>(frequency_) : 0.0f;
    }
    /// The interleaved samples (made now when the clip is made on demand and this is the first read).
    const std::vector<float>& data() const;
    /// Whether the samples exist yet (false for a clip made on demand that nobody has read).
    bool isMade() const;

    /// What the audio device keeps for this clip (converted samples); owned here so it goes with the clip.
    struct DeviceCache;
    /// The device's cached copy, made on the first play through a real device.
    mutable std::shared_ptr<DeviceCache> deviceCache;

private:
    std::string name_;
    mutable std::vector<float> data_;
    mutable std::function<std::vector<float>()> make_;
    mutable std::once_flag made_;
    mutable std::atomic<bool> ready_{false};
    int channels_ = 1;
    int frequency_ = 44100;
    int frames_ = 0;
};

} // namespace engine
