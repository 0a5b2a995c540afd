/*
 * Builds in-memory clips from samples at hand or from a function that runs on the first read.
 * Either way the buffer ends up holding exactly frames times channels values, which code that
 * indexes data() by samples() and channels() depends on.
 */
#include "engine/audio/AudioClip.h"

#include <algorithm>

namespace engine {

AudioClip::AudioClip(std::string name, std::vector<float> samples, int channels, int frequency)
    : name_(std::move(name)), data_(std::move(samples)), channels_(std::clamp(channels, 1, 2)),
      frequency_(std::max(1, frequency)) {
    // A trailing partial frame is cut off: 7 stereo samples give 3 frames, and the buffer shrinks
    // to 6.
    frames_ = static_cast<int>(data_.size() / static_cast<size_t>(channels_));
    data_.resize(static_cast<size_t>(frames_) * static_cast<size_t>(channels_));
}

AudioClip::AudioClip(std::string name, int frames, int channels, int frequency,
                     std::function<std::vector<float>()> make)
    : name_(std::move(name)), make_(std::move(make)), channels_(std::clamp(channels, 1, 2)),
      frequency_(std::max(1, frequency)), frames_(std::max(0, frames)) {}

const std::vector<float>& AudioClip::data() const {
    if (make_) {
        // A clip may be read from the thread that makes sounds ahead and from the game at once.
        std::call_once(made_, [this] {
            data_ = make_();
            data_.resize(static_cast<size_t>(frames_) * static_cast<size_t>(channels_), 0.0f);
            // Set after the resize, so isMade() turns true only when the buffer has its final
            // size. If make_ throws, call_once stays open and the next read tries again.
            ready_ = true;
        });
    }
    return data_;
}

bool AudioClip::isMade() const {
    return !make_ || ready_;
}

std::unique_ptr<AudioClip> AudioClip::FromInt16(std::string name, const std::vector<std::int16_t>& samples,
                                                int channels, int frequency) {
    std::vector<float> f(samples.size());
    std::transform(samples.begin(), samples.end(), f.begin(),
                   [](std::int16_t s) { return static_cast<float>(s) / 32768.0f; });
    return std::make_unique<AudioClip>(std::move(name), std::move(f), channels, frequency);
}

} // namespace engine
