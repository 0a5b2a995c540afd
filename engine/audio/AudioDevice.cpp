/*
 * Plays clips through SDL2_mixer or, in null mode, only keeps track of where each voice would be
 * by the unscaled clock. Start opens the output when needed, records the start and creates either
 * a mixer channel or a NullVoice. The later calls look the voice id up with both NullOf and
 * ChannelOf; each checks the mode, so at most one of them finds something. All state lives in the
 * single DeviceState behind D(), and the gain, the history and the id counter in it outlast Close.
 */
#include "engine/audio/AudioDevice.h"

#include "engine/core/Debug.h"
#include "engine/core/Time.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

namespace engine {

/// Samples converted to the device's format (16-bit stereo at the device rate) and the chunk over them.
struct AudioClip::DeviceCache {
    // The chunk points into this buffer instead of copying it, so it must not be resized while the
    // chunk exists.
    std::vector<std::int16_t> pcm;
    Mix_Chunk* chunk = nullptr;
    ~DeviceCache() {
        if (chunk) Mix_FreeChunk(chunk); // also halts channels still playing it
    }
};

namespace {

// Has to fit the low 16 bits of a voice id, where Start puts the channel index.
constexpr int kChannels = 64;

enum class Mode { Unopened, Null, Mixer };

struct Channel {
    // Id of the last voice started here. It stays after a one-shot ends, until the channel is
    // reused or Stop clears it.
    VoiceId id = 0;
    Mix_Chunk* ownedChunk = nullptr; // a shifted or re-pitched copy made for this voice
    std::vector<std::int16_t> ownedPcm;
};

// A voice of the null device: what a real channel would be playing, placed by the frame clock.
struct NullVoice {
    const AudioClip* clip = nullptr;
    float volume = 1;
    float pitch = 1;
    bool loop = false;
    bool paused = false;
    double position = 0; // seconds of the clip played before `since`
    double since = 0;    // clock when position was taken
};

constexpr size_t kHistoryCap = 200000;

struct DeviceState {
    Mode mode = Mode::Unopened;
    int frequency = 44100;
    // Starts at 1 because 0 means no voice.
    std::uint64_t nextVoice = 1;
    std::vector<Channel> channels;
    std::map<VoiceId, NullVoice> nullVoices;
    float masterGain = 1.0f;
    std::vector<AudioPlayRecord> history;
};

DeviceState& D() {
    static DeviceState d;
    return d;
}

std::int16_t ToInt16(float v) {
    // Scaling by 32767 after the clamp keeps both ends in range: 1.0 becomes 32767 and -1.0
    // becomes -32767.
    return static_cast<std::int16_t>(std::lround(std::clamp(v, -1.0f, 1.0f) * 32767.0f));
}

// Converts a clip to interleaved 16-bit stereo at the device rate (linear resampling).
std::vector<std::int16_t> Convert(const AudioClip& clip, int deviceRate, double speed, int startFrame) {
    const auto& src = clip.data();
    const int ch = clip.channels();
    const int frames = clip.samples();
    // Source frames to advance per output frame: a 22050 Hz clip at speed 1 on a 44100 Hz device
    // steps by 0.5, and at speed 2 by 1.
    const double step = speed * static_cast<double>(clip.frequency()) / static_cast<double>(deviceRate);
    const double available = static_cast<double>(frames - startFrame);
    // A start frame at or past the end yields no output; ChunkOver then returns null and Start
    // returns 0.
    const auto outFrames = available > 0 ? static_cast<size_t>(available / step) : 0;
    std::vector<std::int16_t> out(outFrames * 2);
    for (size_t i = 0; i < outFrames; ++i) {
        const double pos = startFrame + static_cast<double>(i) * step;
        const int i0 = std::min(static_cast<int>(pos), frames - 1);
        // The last frame has no successor, so it is blended with itself rather than read past the
        // end.
        const int i1 = std::min(i0 + 1, frames - 1);
        const auto t = static_cast<float>(pos - i0);
        for (int c = 0; c < 2; ++c) {
            // A mono clip has only channel 0, which then feeds both sides.
            const int sc = std::min(c, ch - 1);
            const float a = src[static_cast<size_t>(i0 * ch + sc)];
            const float b = src[static_cast<size_t>(i1 * ch + sc)];
            out[i * 2 + static_cast<size_t>(c)] = ToInt16(a + (b - a) * t);
        }
    }
    return out;
}

// The chunk borrows the samples, so pcm must outlive it and keep its buffer.
Mix_Chunk* ChunkOver(std::vector<std::int16_t>& pcm) {
    if (pcm.empty()) return nullptr;
    return Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(pcm.data()),
                             static_cast<Uint32>(pcm.size() * sizeof(std::int16_t)));
}

void ReleaseOwned(Channel& c) {
    // The chunk goes before its samples, since freeing it halts a channel that may still be
    // reading them.
    if (c.ownedChunk) Mix_FreeChunk(c.ownedChunk);
    c.ownedChunk = nullptr;
    c.ownedPcm.clear();
}

double Clock() {
    return Time::unscaledTimeAsDouble();
}

// Counts seconds of the clip, not of the clock: a voice with `since` 10, position 0 and pitch 2 is
// at 6 when the clock reads 13. The result isn't wrapped for loops, and a time before `since`
// counts as no progress.
double NullPosition(const NullVoice& v, double at) {
    const double played = v.paused ? 0.0 : (at - v.since) * static_cast<double>(v.pitch);
    return v.position + std::max(0.0, played);
}

// True once a one-shot voice has played to its end by the clock `at`.
bool NullEnded(const NullVoice& v, double at) {
    return !v.clip || (!v.loop && NullPosition(v, at) >= static_cast<double>(v.clip->length()));
}

void PruneNull(double before) {
    auto& voices = D().nullVoices;
    for (auto it = voices.begin(); it != voices.end();)
        it = NullEnded(it->second, before) ? voices.erase(it) : std::next(it);
}

void Record(const AudioClip& clip, float volume, bool loop) {
    auto& h = D().history;
    // At the cap the oldest half goes in one step, so the cost of shifting the rest is not paid on
    // every start.
    if (h.size() >= kHistoryCap) h.erase(h.begin(), h.begin() + static_cast<std::ptrdiff_t>(kHistoryCap / 2));
    h.push_back(AudioPlayRecord{clip.name(), volume, Clock(), Time::timeAsDouble(), loop});
}

// The pointer leads into the map and holds only until that voice is erased.
NullVoice* NullOf(VoiceId voice) {
    if (voice == 0 || D().mode != Mode::Null) return nullptr;
    auto it = D().nullVoices.find(voice);
    return it == D().nullVoices.end() ? nullptr : &it->second;
}

int ChannelOf(VoiceId voice) {
    if (voice == 0 || D().mode != Mode::Mixer) return -1;
    const int ch = static_cast<int>(voice & 0xffff);
    if (ch < 0 || ch >= static_cast<int>(D().channels.size())) return -1;
    // The whole id must match, not just the channel bits. Voice number 5 on channel 3 has the id
    // (5 << 16) | 3 = 327683; once a later voice takes channel 3, the old id gives -1 and can't
    // affect the new sound.
    return D().channels[static_cast<size_t>(ch)].id == voice ? ch : -1;
}

} // namespace

void AudioDevice::EnsureOpen() {
    DeviceState& d = D();
    // The choice is made once: after a failure the mode is Null, so opening is not tried again
    // until Close resets it.
    if (d.mode != Mode::Unopened) return;
    const char* env = std::getenv("HB_AUDIO");
    if (Application::isHeadless || (env && std::string(env) == "null")) {
        d.mode = Mode::Null;
        return;
    }
    // The audio system stays up after a device fails to open: stopping it waits for its device
    // watcher thread (a tenth of a second at a time), and it ends with the process anyway.
    if (!SDL_WasInit(SDL_INIT_AUDIO) && SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Debug::LogWarning(std::string("Audio: no audio device (") + SDL_GetError() + "); playing silently");
        d.mode = Mode::Null;
        return;
    }
    if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
        Debug::LogWarning(std::string("Audio: could not open the mixer (") + Mix_GetError() +
                          "); playing silently");
        d.mode = Mode::Null;
        return;
    }
    int freq = 44100;
    Uint16 format = 0;
    int channels = 0;
    Mix_QuerySpec(&freq, &format, &channels);
    // A different rate is fine because Convert resamples to it, but Convert writes nothing other
    // than 16-bit stereo.
    if (format != AUDIO_S16SYS || channels != 2) {
        Debug::LogWarning("Audio: the mixer opened in an unexpected format; playing silently");
        Mix_CloseAudio();
        d.mode = Mode::Null;
        return;
    }
    d.frequency = freq;
    // A gain set while no mixer was open exists only in masterGain, so it is handed over here.
    Mix_MasterVolume(static_cast<int>(std::lround(d.masterGain * MIX_MAX_VOLUME)));
    Mix_AllocateChannels(kChannels);
    d.channels.assign(kChannels, Channel{});
    d.mode = Mode::Mixer;
}

void AudioDevice::UseNullDevice() {
    // Close leaves the mode Unopened; setting it to Null directly afterwards makes EnsureOpen
    // return early.
    Close();
    D().mode = Mode::Null;
}

void AudioDevice::Close() {
    DeviceState& d = D();
    if (d.mode == Mode::Mixer) {
        // Playback halts first, then the per-voice chunks are freed while the mixer is still open,
        // and only then is it closed.
        Mix_HaltChannel(-1);
        for (auto& c : d.channels)
            ReleaseOwned(c);
        d.channels.clear();
        Mix_CloseAudio();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
    d.nullVoices.clear();
    d.mode = Mode::Unopened;
}

bool AudioDevice::isNull() {
    // The mode is unknown before opening, so merely asking can open the device.
    EnsureOpen();
    return D().mode != Mode::Mixer;
}

VoiceId AudioDevice::Start(const AudioClip& clip, float volume, float pitch, bool loop, float offsetSeconds) {
    EnsureOpen();
    DeviceState& d = D();
    if (clip.samples() == 0) return 0;
    // Recorded before a channel is sought, so a sound dropped because all channels are busy still
    // appears in the history.
    Record(clip, volume, loop);
    if (d.mode == Mode::Null) {
        PruneNull(Clock() - 1.0); // a second of grace, so a mix of the last frames still hears the tail
        const VoiceId id = d.nextVoice++;
        // The voice stores the clip's address, not a copy, so the clip has to outlive the voice.
        // The lower limit on pitch keeps the position moving forward.
        d.nullVoices[id] = NullVoice{&clip,
                                     std::clamp(volume, 0.0f, 1.0f),
                                     std::max(0.05f, pitch),
                                     loop,
                                     false,
                                     static_cast<double>(std::max(0.0f, offsetSeconds)),
                                     Clock()};
        return id;
    }
    if (d.mode != Mode::Mixer) return 0;
    // Converted once, at normal speed from the first frame, and shared by every plain play of the
    // clip.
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
    // Speed and offset are baked into a copy made for this voice. An offset of 0.5 s in a 44100 Hz
    // clip starts at frame 22050; a pitch within 0.001 of normal with no offset uses the shared
    // chunk.
    if (std::abs(pitch - 1.0f) > 1e-3f || startFrame > 0) {
        ownedPcm = Convert(clip, d.frequency, std::max(0.05f, pitch), startFrame);
        owned = ChunkOver(ownedPcm);
        chunk = owned;
    }
    if (!chunk) return 0;
    // The first -1 asks for any free channel; as a loop count, -1 repeats endlessly and 0 plays
    // once.
    const int ch = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
    if (ch < 0 || ch >= static_cast<int>(d.channels.size())) {
        // No Channel has taken the copy yet, so it must be freed here.
        if (owned) Mix_FreeChunk(owned);
        return 0; // every channel busy: this sound is dropped
    }
    Channel& c = d.channels[static_cast<size_t>(ch)];
    ReleaseOwned(c); // the channel was free, so whatever it played before has ended
    c.ownedChunk = owned;
    // Moving the vector hands over its buffer at the same address, so the chunk's pointer into it
    // stays valid.
    c.ownedPcm = std::move(ownedPcm);
    c.id = (d.nextVoice++ << 16) | static_cast<VoiceId>(ch);
    Mix_Volume(ch, static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME)));
    return c.id;
}

void AudioDevice::SetVolume(VoiceId voice, float volume) {
    if (NullVoice* v = NullOf(voice)) v->volume = std::clamp(volume, 0.0f, 1.0f);
    if (int ch = ChannelOf(voice); ch >= 0)
        Mix_Volume(ch, static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME)));
}

void AudioDevice::Pause(VoiceId voice) {
    if (NullVoice* v = NullOf(voice); v && !v->paused) {
        // The time played so far is banked before `paused` is set, because NullPosition ignores
        // the clock for a paused voice.
        v->position = NullPosition(*v, Clock());
        v->paused = true;
    }
    if (int ch = ChannelOf(voice); ch >= 0) Mix_Pause(ch);
}

void AudioDevice::Resume(VoiceId voice) {
    if (NullVoice* v = NullOf(voice); v && v->paused) {
        v->paused = false;
        // Restarting from now leaves the pause out: held at 2 s from clock 12 to 20, a voice at
        // normal speed is at 3 s when the clock reads 21.
        v->since = Clock();
    }
    if (int ch = ChannelOf(voice); ch >= 0) Mix_Resume(ch);
}

void AudioDevice::Stop(VoiceId voice) {
    if (NullOf(voice)) D().nullVoices.erase(voice);
    if (int ch = ChannelOf(voice); ch >= 0) {
        Mix_HaltChannel(ch);
        // Makes the old id stop matching at once; a copy made for the voice stays until the
        // channel is reused or the device closes.
        D().channels[static_cast<size_t>(ch)].id = 0;
    }
}

float AudioDevice::masterGain() {
    return D().masterGain;
}

void AudioDevice::SetMasterGain(float gain) {
    DeviceState& d = D();
    d.masterGain = std::clamp(gain, 0.0f, 1.0f);
    if (d.mode == Mode::Mixer) Mix_MasterVolume(static_cast<int>(std::lround(d.masterGain * MIX_MAX_VOLUME)));
}

const std::vector<AudioPlayRecord>& AudioDevice::History() {
    return D().history;
}

void AudioDevice::ClearHistory() {
    D().history.clear();
}

// Ended voices can linger in the map for the grace period, so they are tested here rather than
// counted by map size.
int AudioDevice::ActiveNullVoices() {
    const double now = Clock();
    int n = 0;
    for (const auto& [id, v] : D().nullVoices)
        n += NullEnded(v, now) ? 0 : 1;
    return n;
}

void AudioDevice::MixNull(double from, double to, int rate, std::vector<float>& out) {
    const double span = to - from;
    if (span <= 0 || rate <= 0) return;
    const auto frames = static_cast<size_t>(std::lround(span * rate));
    const size_t base = out.size();
    // The span is appended as silence even when no voice sounds, so the length of `out` keeps pace
    // with the clock. A span of 1/60 s at 44100 Hz adds 735 frames.
    out.resize(base + frames * 2, 0.0f);
    const float gain = D().masterGain;
    for (const auto& [id, v] : D().nullVoices) {
        if (!v.clip || v.paused || gain <= 0.0f || v.volume <= 0.0f) continue;
        const AudioClip& clip = *v.clip;
        const auto& src = clip.data();
        const int ch = clip.channels();
        const int clipFrames = clip.samples();
        if (clipFrames == 0) continue;
        const double clipRate = clip.frequency();
        const double length = static_cast<double>(clipFrames) / clipRate;
        const float amp = gain * v.volume;
        for (size_t i = 0; i < frames; ++i) {
            const double at = from + static_cast<double>(i) / rate;
            if (at < v.since) continue; // started later in this span
            double pos = NullPosition(v, at);
            if (v.loop) {
                // The position of a loop keeps growing, so it is wrapped here: 7.5 s into a 2 s
                // clip reads at 1.5 s.
                pos = std::fmod(pos, length);
            } else if (pos >= length) {
                // The position never falls within a span, so the rest of it is silent for this
                // voice.
                break;
            }
            const double sp = pos * clipRate;
            const int i0 = std::min(static_cast<int>(sp), clipFrames - 1);
            // A loop blends its last frame into its first, which avoids a step at the seam.
            const int i1 = v.loop ? (i0 + 1) % clipFrames : std::min(i0 + 1, clipFrames - 1);
            const auto t = static_cast<float>(sp - i0);
            for (int c = 0; c < 2; ++c) {
                const int sc = std::min(c, ch - 1);
                const float a = src[static_cast<size_t>(i0 * ch + sc)];
                const float b = src[static_cast<size_t>(i1 * ch + sc)];
                // Voices add up without a clamp, so the sum may leave [-1, 1].
                out[base + i * 2 + static_cast<size_t>(c)] += (a + (b - a) * t) * amp;
            }
        }
    }
    PruneNull(to - 1.0);
}

} // namespace engine
