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
    /// Makes the samples of every clip made on demand on a thread of its own, the clips named in
    /// `first` before the others, so that a sound device never waits for them on its first play.
    /// Does nothing while an earlier call still runs; the thread stops when the program ends.
    static void MakeAhead(std::vector<std::string> first = {});
    /// Waits until the clips of MakeAhead are made (or it was never called).
    static void WaitForMakeAhead();
};

} // namespace engine
