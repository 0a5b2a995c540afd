/*
 * Owns the clips in a map sorted by name, publishes them to NamedRegistry as raw pointers, and can
 * produce on-demand samples on a background thread. Register and that thread share one mutex, so a
 * clip is not replaced while its samples are being made. A returned pointer lasts until another
 * clip is registered under the same name.
 */
#include "engine/audio/AudioLibrary.h"

#include "engine/core/NamedRegistry.h"

#include <algorithm>
#include <atomic>
#include <map>
#include <mutex>
#include <thread>

namespace engine {

namespace {

struct Library {
    std::map<std::string, std::unique_ptr<AudioClip>, std::less<>> clips;
    std::mutex mutex; // held while a clip is made ahead, so that replacing it waits
    std::atomic<bool> stop{false};
    std::thread ahead; // declared last: joined before the clips go
    ~Library() {
        // The thread looks at this between clips, so the join waits at most for the one being
        // made.
        stop = true;
        if (ahead.joinable()) ahead.join();
    }
};

Library& L() {
    static Library lib;
    return lib;
}

} // namespace

const AudioClip* AudioLibrary::Find(std::string_view name) {
    auto& clips = L().clips;
    auto it = clips.find(name);
    return it == clips.end() ? nullptr : it->second.get();
}

const AudioClip* AudioLibrary::Register(std::unique_ptr<AudioClip> clip) {
    if (!clip) return nullptr;
    Library& lib = L();
    std::lock_guard lock(lib.mutex);
    AudioClip* raw = clip.get();
    // The registry is pointed at the new clip before the assignment below destroys an old one of
    // that name.
    NamedRegistry<AudioClip>::Register(raw->name(), raw);
    lib.clips[raw->name()] = std::move(clip);
    return raw;
}

std::vector<std::string> AudioLibrary::Names() {
    std::vector<std::string> out;
    for (const auto& [name, clip] : L().clips)
        out.push_back(name);
    return out;
}

void AudioLibrary::MakeAhead(std::vector<std::string> first) {
    Library& lib = L();
    // A thread stays joinable after it has finished, until WaitForMakeAhead joins it.
    if (lib.ahead.joinable()) return;
    std::vector<std::string> order = std::move(first);
    for (const auto& [name, clip] : lib.clips)
        if (!clip->isMade() && std::find(order.begin(), order.end(), name) == order.end())
            order.push_back(name);
    lib.ahead = std::thread([&lib, order = std::move(order)] {
        for (const std::string& name : order) {
            if (lib.stop) return;
            // Locked per clip, which lets Register in between two of them.
            std::lock_guard lock(lib.mutex);
            auto it = lib.clips.find(name);
            if (it != lib.clips.end()) it->second->data();
        }
    });
}

void AudioLibrary::WaitForMakeAhead() {
    Library& lib = L();
    if (lib.ahead.joinable()) lib.ahead.join();
}

} // namespace engine
