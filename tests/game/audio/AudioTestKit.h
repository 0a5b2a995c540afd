#pragma once

// Clips and a scene for the audio tests: a headless world on the null device with a fresh record of
// what the output started.

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioDevice.h"
#include "engine/testing/World.h"

#include <memory>
#include <string>
#include <vector>

namespace audiotest {

/// A clip of a given length (a quiet tone, so a mix of it is not silent).
inline std::unique_ptr<engine::AudioClip> Clip(const std::string& name, float seconds) {
    std::vector<float> s(static_cast<size_t>(seconds * 44100.0f));
    for (size_t i = 0; i < s.size(); ++i)
        s[i] = 0.25f * static_cast<float>((i / 50) % 2 ? 1 : -1);
    return std::make_unique<engine::AudioClip>(name, std::move(s));
}

/// How many times the output started a clip of this name.
inline int Starts(const std::string& name) {
    int n = 0;
    for (const auto& r : engine::AudioDevice::History())
        n += r.clip == name ? 1 : 0;
    return n;
}

/// A test world on the null device with an empty start record.
struct AudioWorld {
    engine::testing::World world;
    AudioWorld() {
        engine::AudioDevice::UseNullDevice();
        engine::AudioDevice::ClearHistory();
        engine::AudioDevice::SetMasterGain(1.0f);
    }
    ~AudioWorld() { engine::AudioDevice::SetMasterGain(1.0f); }
};

} // namespace audiotest
