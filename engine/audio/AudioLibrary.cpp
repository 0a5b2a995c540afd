#include "engine/audio/AudioLibrary.h"

#include "engine/core/NamedRegistry.h"

#include <algorithm>
#include <map>

namespace engine {

namespace {

struct Library {
    std::map<std::string, std::unique_ptr<AudioClip>, std::less<>> clips;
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
    AudioClip* raw = clip.get();
    NamedRegistry<AudioClip>::Register(raw->name(), raw);
    L().clips[raw->name()] = std::move(clip);
    return raw;
}

std::vector<std::string> AudioLibrary::Names() {
    std::vector<std::string> out;
    for (const auto& [name, clip] : L().clips)
        out.push_back(name);
    return out;
}

} // namespace engine
