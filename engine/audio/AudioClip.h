#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

/// A sound kept in memory: interleaved PCM samples in [-1, 1], one or two channels.
class AudioClip {
public:
    /// Makes a clip from float samples (interleaved when stereo).
    AudioClip(std::string name, std::vector<float> samples, int channels = 1, int frequency = 44100);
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
    /// The interleaved samples.
    const std::vector<float>& data() const { return data_; }

    /// What the audio device keeps for this clip (converted samples); owned here so it goes with the clip.
    struct DeviceCache;
    /// The device's cached copy, made on the first play through a real device.
    mutable std::shared_ptr<DeviceCache> deviceCache;

private:
    std::string name_;
    std::vector<float> data_;
    int channels_ = 1;
    int frequency_ = 44100;
    int frames_ = 0;
};

} // namespace engine
