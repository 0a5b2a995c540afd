#include "engine/audio/AudioDevice.h"

#include "engine/core/Debug.h"
#include "engine/core/Time.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

namespace engine {

/// Samples converted to the device's format (16-bit stereo at the device rate) and the chunk over them.
struct AudioClip::DeviceCache {
    std::vector<std::int16_t> pcm;
    Mix_Chunk* chunk = nullptr;
    ~DeviceCache() {
        if (chunk) Mix_FreeChunk(chunk); // also halts channels still playing it
    }
};

namespace {

constexpr int kChannels = 64;

enum class Mode { Unopened, Null, Mixer };

struct Channel {
    VoiceId id = 0;
    Mix_Chunk* ownedChunk = nullptr; // a shifted or re-pitched copy made for this voice
    std::vector<std::int16_t> ownedPcm;
};

struct DeviceState {
    Mode mode = Mode::Unopened;
    int frequency = 44100;
    std::uint64_t nextVoice = 1;
    std::vector<Channel> channels;
};

DeviceState& D() {
    static DeviceState d;
    return d;
}

std::int16_t ToInt16(float v) {
    return static_cast<std::int16_t>(std::lround(std::clamp(v, -1.0f, 1.0f) * 32767.0f));
}

// Converts a clip to interleaved 16-bit stereo at the device rate (linear resampling).
std::vector<std::int16_t> Convert(const AudioClip& clip, int deviceRate, double speed, int startFrame) {
    const auto& src = clip.data();
    const int ch = clip.channels();
    const int frames = clip.samples();
    const double step = speed * static_cast<double>(clip.frequency()) / static_cast<double>(deviceRate);
    const double available = static_cast<double>(frames - startFrame);
    const auto outFrames = available > 0 ? static_cast<size_t>(available / step) : 0;
    std::vector<std::int16_t> out(outFrames * 2);
    for (size_t i = 0; i < outFrames; ++i) {
        const double pos = startFrame + static_cast<double>(i) * step;
        const int i0 = std::min(static_cast<int>(pos), frames - 1);
        const int i1 = std::min(i0 + 1, frames - 1);
        const auto t = static_cast<float>(pos - i0);
        for (int c = 0; c < 2; ++c) {
            const int sc = std::min(c, ch - 1);
            const float a = src[static_cast<size_t>(i0 * ch + sc)];
            const float b = src[static_cast<size_t>(i1 * ch + sc)];
            out[i * 2 + static_cast<size_t>(c)] = ToInt16(a + (b - a) * t);
        }
    }
    return out;
}

Mix_Chunk* ChunkOver(std::vector<std::int16_t>& pcm) {
    if (pcm.empty()) return nullptr;
    return Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(pcm.data()),
                             static_cast<Uint32>(pcm.size() * sizeof(std::int16_t)));
}

void ReleaseOwned(Channel& c) {
    if (c.ownedChunk) Mix_FreeChunk(c.ownedChunk);
    c.ownedChunk = nullptr;
    c.ownedPcm.clear();
}

int ChannelOf(VoiceId voice) {
    if (voice == 0 || D().mode != Mode::Mixer) return -1;
    const int ch = static_cast<int>(voice & 0xffff);
    if (ch < 0 || ch >= static_cast<int>(D().channels.size())) return -1;
    return D().channels[static_cast<size_t>(ch)].id == voice ? ch : -1;
}

} // namespace

void AudioDevice::EnsureOpen() {
    DeviceState& d = D();
    if (d.mode != Mode::Unopened) return;
    const char* env = std::getenv("HB_AUDIO");
    if (Application::isHeadless || (env && std::string(env) == "null")) {
        d.mode = Mode::Null;
        return;
    }
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Debug::LogWarning(std::string("Audio: no audio device (") + SDL_GetError() + "); playing silently");
        d.mode = Mode::Null;
        return;
    }
    if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
        Debug::LogWarning(std::string("Audio: could not open the mixer (") + Mix_GetError() +
                          "); playing silently");
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        d.mode = Mode::Null;
        return;
    }
    int freq = 44100;
    Uint16 format = 0;
    int channels = 0;
    Mix_QuerySpec(&freq, &format, &channels);
    if (format != AUDIO_S16SYS || channels != 2) {
        Debug::LogWarning("Audio: the mixer opened in an unexpected format; playing silently");
        Mix_CloseAudio();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        d.mode = Mode::Null;
        return;
    }
    d.frequency = freq;
    Mix_AllocateChannels(kChannels);
    d.channels.assign(kChannels, Channel{});
    d.mode = Mode::Mixer;
}

void AudioDevice::UseNullDevice() {
    Close();
    D().mode = Mode::Null;
}

void AudioDevice::Close() {
    DeviceState& d = D();
    if (d.mode == Mode::Mixer) {
        Mix_HaltChannel(-1);
        for (auto& c : d.channels)
            ReleaseOwned(c);
        d.channels.clear();
        Mix_CloseAudio();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
    d.mode = Mode::Unopened;
}

bool AudioDevice::isNull() {
    EnsureOpen();
    return D().mode != Mode::Mixer;
}

VoiceId AudioDevice::Start(const AudioClip& clip, float volume, float pitch, bool loop, float offsetSeconds) {
    EnsureOpen();
    DeviceState& d = D();
    if (d.mode != Mode::Mixer || clip.samples() == 0) return 0;
    if (!clip.deviceCache) {
        auto cache = std::make_shared<AudioClip::DeviceCache>();
        cache->pcm = Convert(clip, d.frequency, 1.0, 0);
        cache->chunk = ChunkOver(cache->pcm);
        clip.deviceCache = std::move(cache);
    }
    Mix_Chunk* chunk = clip.deviceCache->chunk;
    std::vector<std::int16_t> ownedPcm;
    Mix_Chunk* owned = nullptr;
    const int startFrame =
        std::max(0, static_cast<int>(offsetSeconds * static_cast<float>(clip.frequency())));
    if (std::abs(pitch - 1.0f) > 1e-3f || startFrame > 0) {
        ownedPcm = Convert(clip, d.frequency, std::max(0.05f, pitch), startFrame);
        owned = ChunkOver(ownedPcm);
        chunk = owned;
    }
    if (!chunk) return 0;
    const int ch = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
    if (ch < 0 || ch >= static_cast<int>(d.channels.size())) {
        if (owned) Mix_FreeChunk(owned);
        return 0; // every channel busy: this sound is dropped
    }
    Channel& c = d.channels[static_cast<size_t>(ch)];
    ReleaseOwned(c); // the channel was free, so whatever it played before has ended
    c.ownedChunk = owned;
    c.ownedPcm = std::move(ownedPcm);
    c.id = (d.nextVoice++ << 16) | static_cast<VoiceId>(ch);
    Mix_Volume(ch, static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME)));
    return c.id;
}

void AudioDevice::SetVolume(VoiceId voice, float volume) {
    if (int ch = ChannelOf(voice); ch >= 0)
        Mix_Volume(ch, static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME)));
}

void AudioDevice::Pause(VoiceId voice) {
    if (int ch = ChannelOf(voice); ch >= 0) Mix_Pause(ch);
}

void AudioDevice::Resume(VoiceId voice) {
    if (int ch = ChannelOf(voice); ch >= 0) Mix_Resume(ch);
}

void AudioDevice::Stop(VoiceId voice) {
    if (int ch = ChannelOf(voice); ch >= 0) {
        Mix_HaltChannel(ch);
        D().channels[static_cast<size_t>(ch)].id = 0;
    }
}

} // namespace engine
