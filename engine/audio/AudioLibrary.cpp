#include "engine/audio/AudioLibrary.h"

#include "engine/core/NamedRegistry.h"

#include <algorithm>
#include <map>

namespace engine {

namespace {

struct Library {
    std::map<std::string, std::unique_ptr<AudioClip>, std::less<>> clips;
    bool builtInsLoaded = false;
};

Library& L() {
    static Library lib;
    return lib;
}

} // namespace

const AudioClip* AudioLibrary::Find(std::string_view name) {
    LoadBuiltIns();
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
    LoadBuiltIns();
    std::vector<std::string> out;
    for (const auto& [name, clip] : L().clips)
        out.push_back(name);
    return out;
}

void AudioLibrary::LoadBuiltIns() {
    Library& lib = L();
    if (lib.builtInsLoaded) return;
    lib.builtInsLoaded = true;
    using Maker = std::unique_ptr<AudioClip> (*)();
    const Maker makers[] = {AudioSynth::Punch,     AudioSynth::Kick,      AudioSynth::Hit,
                            AudioSynth::Gunshot,   AudioSynth::Shotgun,   AudioSynth::Explosion,
                            AudioSynth::Coin,      AudioSynth::Click,     AudioSynth::Whoosh,
                            AudioSynth::WinJingle, AudioSynth::LoseSting, AudioSynth::MusicLoop};
    for (Maker make : makers) {
        auto clip = make();
        // A clip the game registered under the same name first wins.
        if (lib.clips.count(clip->name())) continue;
        NamedRegistry<AudioClip>::Register(clip->name(), clip.get());
        lib.clips[clip->name()] = std::move(clip);
    }
}

} // namespace engine
