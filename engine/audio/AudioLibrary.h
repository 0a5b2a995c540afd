#pragma once

#include "engine/audio/AudioClip.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

/// Every audio clip of the game by name (also findable through NamedRegistry<AudioClip> for data
/// assets). The game registers its clips at start-up, before the data assets load.
class AudioLibrary {
public:
    /// The clip with this name, nullptr when there is none.
    static const AudioClip* Find(std::string_view name);
    /// Adds (or replaces) a clip under its name and returns it.
    static const AudioClip* Register(std::unique_ptr<AudioClip> clip);
    /// Names of every clip, sorted.
    static std::vector<std::string> Names();
};

} // namespace engine
