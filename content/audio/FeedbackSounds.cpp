/*
 * Synthesises the short feedback effects and the looping menu music as single-channel samples. A
 * recipe makes a Buffer, adds tones, filtered noise and notes to it layer by layer, and hands it
 * to Done, which sets the loudness and wraps it in a clip. Register only passes names, lengths and
 * recipe functions to the audio library, so no samples are made there. The recipes share no
 * changing state and seed their noise with constants, so their order does not affect the result.
 */
#include "content/audio/FeedbackSounds.h"

#include "engine/audio/AudioLibrary.h"
#include "engine/audio/Synth.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace content::sounds {

namespace {

constexpr int kRate = 44100;
constexpr float kRateF = static_cast<float>(kRate);
constexpr float kPi = 3.14159265358979f;

constexpr float kMenuBeat = 60.0f / 96.0f;
constexpr int kMenuBars = 8;
// A beat is 60 / 96 = 0.625 s and a bar 2.5 s, so the eight bars last 20 s.
constexpr float kMenuSeconds = kMenuBeat * 4 * kMenuBars;

int Frames(float seconds) {
    return static_cast<int>(seconds * kRateF);
}

// Twelve steps double the frequency: note 69 gives 440 Hz and note 81 gives 880 Hz.
float Midi(float note) {
    return 440.0f * std::pow(2.0f, (note - 69.0f) / 12.0f);
}

// Quick attack, exponential decay.
float Env(float t, float attack, float decay) {
    // Rises in a straight line to 1 at t = attack, then falls to about 37% after each further
    // `decay` seconds.
    if (t < 0) return 0;
    if (t < attack) return t / attack;
    return std::exp(-(t - attack) / decay);
}

struct Rng {
    std::uint32_t s;
    float Next() {
        // The multiplication is meant to overflow; unsigned arithmetic wraps modulo 2^32, which is
        // part of the generator.
        s = s * 1664525u + 1013904223u;
        // Keeps the upper 24 bits, which a float holds exactly, and maps them to the range from -1
        // up to but not including 1.
        return static_cast<float>(s >> 8) / static_cast<float>(1u << 24) * 2.0f - 1.0f;
    }
};

struct OnePole {
    float y = 0;
    float Low(float x, float hz) {
        // Worked out for every sample because the cutoff may sweep. At 120 Hz the output moves
        // about 1.7% of the way to the input each sample.
        const float a = 1.0f - std::exp(-2.0f * kPi * std::max(1.0f, hz) / kRateF);
        // y carries over from sample to sample, so each layer needs its own filter, fed in time
        // order.
        y += a * (x - y);
        return y;
    }
};

// The buffer the recipes write into; Add wraps round when asked, so a loop's tails reach its start.
struct Buffer {
    std::vector<float> s;
    bool wrap = false;
    explicit Buffer(float seconds, bool wrapRound = false)
        : s(static_cast<size_t>(Frames(seconds)), 0.0f), wrap(wrapRound) {}
    void Add(int i, float v) {
        const int n = static_cast<int>(s.size());
        // The second modulo handles negative positions: with n = 10, -3 becomes -3, then 7. A
        // position of 12 becomes 2.
        if (wrap) i = ((i % n) + n) % n;
        // Samples are added, not assigned, so layers mix. Without wrapping, whatever falls outside
        // the buffer is dropped, which lets a recipe start a tail longer than its clip.
        if (i >= 0 && i < n) s[static_cast<size_t>(i)] += v;
    }
};

// A sine whose pitch glides from `from` to `to`.
void Tone(Buffer& b, float at, float from, float to, float glide, float attack, float decay, float amp) {
    float phase = 0;
    const int start = Frames(at);
    // Seven decays after the attack the envelope is down to about 0.001, so stopping there is not
    // heard.
    const int n = Frames(attack + decay * 7.0f);
    for (int i = 0; i < n; ++i) {
        const float t = static_cast<float>(i) / kRateF;
        // After `glide` seconds 37% of the distance is left: from 210 to 70 Hz, the pitch is then
        // about 121 Hz.
        const float hz = to + (from - to) * std::exp(-t / glide);
        // The phase is summed step by step because the pitch changes; computing it as frequency
        // times time would bend the glide.
        phase += 2.0f * kPi * hz / kRateF;
        b.Add(start + i, amp * std::sin(phase) * Env(t, attack, decay));
    }
}

// Low-passed noise.
void Hiss(Buffer& b, float at, float cutFrom, float cutTo, float sweep, float attack, float decay, float amp,
          std::uint32_t seed) {
    Rng r{seed};
    OnePole lp;
    OnePole hp;
    const int start = Frames(at);
    const int n = Frames(attack + decay * 7.0f);
    for (int i = 0; i < n; ++i) {
        const float t = static_cast<float>(i) / kRateF;
        const float cut = cutTo + (cutFrom - cutTo) * std::exp(-t / sweep);
        const float x = lp.Low(r.Next(), cut);
        // Subtracting the part below about 120 Hz removes the rumble, so `hp` is a low-pass whose
        // output is taken away to make a high-pass.
        b.Add(start + i, amp * (x - hp.Low(x, 120.0f)) * Env(t, attack, decay));
    }
}

// A bell-like note: a sine with a quieter inharmonic partial.
void Bell(Buffer& b, float at, float note, float decay, float amp) {
    const float hz = Midi(note);
    float p1 = 0;
    float p2 = 0;
    const int start = Frames(at);
    for (int i = 0; i < Frames(decay * 6.0f); ++i) {
        const float t = static_cast<float>(i) / kRateF;
        p1 += 2.0f * kPi * hz / kRateF;
        p2 += 2.0f * kPi * hz * 2.76f / kRateF;
        // The upper partial has a further 0.08 s decay of its own, so the strike is bright and the
        // ring soon becomes a plain sine.
        b.Add(start + i,
              amp * (std::sin(p1) + 0.35f * std::sin(p2) * std::exp(-t / 0.08f)) * Env(t, 0.002f, decay));
    }
}

// A soft electric-piano-like note with a held length and a smooth release.
void Keys(Buffer& b, float at, float note, float length, float amp, float brightness) {
    const float hz = Midi(note);
    float p = 0;
    OnePole lp;
    const int start = Frames(at);
    const float release = 0.25f;
    for (int i = 0; i < Frames(length + release); ++i) {
        const float t = static_cast<float>(i) / kRateF;
        p += 2.0f * kPi * hz / kRateF;
        const float raw = std::sin(p) + 0.3f * std::sin(2.0f * p) + 0.12f * std::sin(3.0f * p);
        // Stays at 1 for the held length, then falls to 0 over the release. It is squared below,
        // so halfway through the release a quarter of the level is left.
        const float hold = t < length ? 1.0f : std::max(0.0f, 1.0f - (t - length) / release);
        // A 10 ms rise avoids a click, and the level then sinks towards 55% while the note is
        // held.
        const float env = std::min(1.0f, t / 0.01f) * (0.55f + 0.45f * std::exp(-t / 0.3f)) * hold * hold;
        b.Add(start + i, amp * env * lp.Low(raw, brightness));
    }
}

// Scales to a peak and fades the ends of a one-shot so it never clicks.
std::unique_ptr<engine::AudioClip> Done(const char* name, Buffer b, float peak, bool fadeEnds = true) {
    float m = 0;
    for (float v : b.s)
        m = std::max(m, std::abs(v));
    // A silent buffer is left alone, since scaling it would divide by zero. A measured peak of 2
    // with a wanted peak of 0.9 multiplies every sample by 0.45.
    if (m > 0)
        for (float& v : b.s)
            v *= peak / m;
    if (fadeEnds) {
        // Usually 176 frames. The limit of a quarter of the clip keeps the two ramps from meeting
        // in a very short one, and an empty buffer gives 0, so the loop is skipped.
        const int fade = std::min(static_cast<int>(b.s.size() / 4), Frames(0.004f));
        for (int i = 0; i < fade; ++i) {
            const float g = static_cast<float>(i) / static_cast<float>(fade);
            b.s[static_cast<size_t>(i)] *= g;
            b.s[b.s.size() - 1 - static_cast<size_t>(i)] *= g;
        }
    }
    return std::make_unique<engine::AudioClip>(name, std::move(b.s), 1, kRate);
}

} // namespace

std::unique_ptr<engine::AudioClip> Knee() {
    Buffer b(0.28f);
    // Done rescales the mix, so in the one-shot recipes the last amplitude of each layer counts
    // only relative to the others.
    Tone(b, 0, 210, 70, 0.02f, 0.001f, 0.05f, 1.0f);
    Tone(b, 0.004f, 900, 600, 0.01f, 0.0005f, 0.012f, 0.35f);
    Hiss(b, 0, 5000, 900, 0.015f, 0.0005f, 0.02f, 0.5f, 41u);
    return Done("knee", std::move(b), 0.9f);
}

std::unique_ptr<engine::AudioClip> EnemyDeath() {
    Buffer b(0.9f);
    // This tail would run for 1.13 s, past the 0.9 s buffer; the cut is smoothed by the fade in
    // Done.
    Tone(b, 0, 320, 90, 0.18f, 0.01f, 0.16f, 0.5f);
    Hiss(b, 0, 2500, 400, 0.2f, 0.01f, 0.12f, 0.25f, 77u);
    Tone(b, 0.32f, 120, 45, 0.03f, 0.002f, 0.08f, 1.0f); // the body lands
    Hiss(b, 0.32f, 3000, 500, 0.03f, 0.001f, 0.05f, 0.45f, 78u);
    return Done("enemy_death", std::move(b), 0.85f);
}

std::unique_ptr<engine::AudioClip> Pickup() {
    Buffer b(0.6f);
    // Three rising notes start 0.06 s apart, each ringing longer than the one before: decays of
    // 0.09, 0.13 and 0.17 s.
    const float notes[] = {76, 81, 88};
    for (int i = 0; i < 3; ++i)
        Bell(b, 0.06f * static_cast<float>(i), notes[i], 0.09f + 0.04f * static_cast<float>(i), 0.5f);
    Tone(b, 0, 600, 1800, 0.08f, 0.02f, 0.06f, 0.15f);
    return Done("pickup", std::move(b), 0.75f);
}

std::unique_ptr<engine::AudioClip> PanelOpen() {
    Buffer b(0.4f);
    // The cutoff rises from 800 towards 3500 Hz, so the noise opens up before the tone at 0.13 s.
    Hiss(b, 0, 800, 3500, 0.12f, 0.08f, 0.06f, 0.5f, 19u);
    Tone(b, 0.13f, 500, 900, 0.02f, 0.002f, 0.03f, 0.35f);
    return Done("panel_open", std::move(b), 0.6f);
}

std::unique_ptr<engine::AudioClip> Purchase() {
    Buffer b(0.9f);
    Tone(b, 0, 2200, 1200, 0.01f, 0.0005f, 0.01f, 0.3f); // the drawer's clack
    Bell(b, 0.05f, 84, 0.18f, 0.5f);
    // Seven semitones above the first bell, a fifth, and with a longer ring.
    Bell(b, 0.17f, 91, 0.3f, 0.5f);
    return Done("purchase", std::move(b), 0.8f);
}

std::unique_ptr<engine::AudioClip> Footstep() {
    Buffer b(0.16f);
    Tone(b, 0, 140, 80, 0.01f, 0.001f, 0.02f, 0.6f);
    Hiss(b, 0, 2200, 700, 0.01f, 0.001f, 0.015f, 0.5f, 5u);
    return Done("footstep", std::move(b), 0.45f);
}

std::unique_ptr<engine::AudioClip> Swing() {
    Buffer b(0.3f);
    Hiss(b, 0, 600, 3000, 0.06f, 0.05f, 0.04f, 1.0f, 23u);
    return Done("swing", std::move(b), 0.5f);
}

std::unique_ptr<engine::AudioClip> MenuMusic() {
    // Eight bars at 96 beats a minute over Fmaj7, Em7, Dm7, Cmaj7 (twice), everything wrapped.
    constexpr float beat = kMenuBeat;
    constexpr int bars = kMenuBars;
    Buffer b(kMenuSeconds, true);
    const float chords[4][4] = {{53, 57, 60, 64}, {52, 55, 59, 62}, {50, 53, 57, 60}, {48, 52, 55, 59}};
    const float bass[4] = {41, 40, 38, 36};
    for (int bar = 0; bar < bars; ++bar) {
        const float at = beat * 4 * static_cast<float>(bar);
        const int c = bar % 4;
        for (int k = 0; k < 4; ++k) // the pad: the chord held for the bar
            Keys(b, at + 0.01f * static_cast<float>(k), chords[c][k] + 12, beat * 3.6f, 0.09f, 1800);
        Keys(b, at, bass[c], beat * 1.8f, 0.3f, 500);
        // The second half of the bar moves the bass up a fifth.
        Keys(b, at + beat * 2, bass[c] + 7, beat * 1.8f, 0.22f, 500);
        // A soft kick on one and three, a shaker on the off-beats.
        for (int q = 0; q < 4; ++q) {
            const float t0 = at + beat * static_cast<float>(q);
            if (q % 2 == 0) Tone(b, t0, 110, 45, 0.03f, 0.003f, 0.09f, 0.35f);
            // The seeds run from 300 to 331, a different one for each of the 32 hits, so the
            // shaker does not repeat the same noise.
            Hiss(b, t0 + beat * 0.5f, 9000, 6000, 0.02f, 0.004f, 0.02f, 0.05f,
                 static_cast<std::uint32_t>(300 + bar * 4 + q));
        }
    }
    // A bell melody, one phrase in each half.
    const float melody[16] = {72, 76, 79, 76, 71, 74, 79, 74, 69, 72, 77, 72, 67, 71, 76, 79};
    // Sixteen notes of two beats each, 1.25 s, fill the 20 s loop exactly.
    for (int i = 0; i < 16; ++i) {
        const float at = beat * 2 * static_cast<float>(i);
        Bell(b, at, melody[i] + 12, 0.35f, 0.1f);
        // Every second note gets a quieter answer one beat later, five semitones below it.
        if (i % 2 == 1) Bell(b, at + beat, melody[i] + 7, 0.25f, 0.06f);
    }
    // Rounds off the loud peaks once all layers and wrapped tails are in. As this is not linear,
    // the amplitudes above also decide how strongly the mix is squeezed, not just its balance.
    for (float& v : b.s)
        v = std::tanh(1.2f * v);
    // The ends are not faded: the tails already join the start, and a fade would leave a dip at
    // every repeat.
    return Done("menu_music", std::move(b), 0.65f, false);
}

void Register() {
    // Later calls return at once, so the recipes are registered a single time per run.
    static bool done = false;
    if (done) return;
    done = true;
    // Made the first time each is heard; the lengths are the recipes' buffers.
    struct Recipe {
        const char* name;
        float seconds;
        std::unique_ptr<engine::AudioClip> (*make)();
    };
    // A new length for a Buffer has to be repeated in its row here; the music avoids this by
    // sharing kMenuSeconds.
    const Recipe recipes[] = {{"knee", 0.28f, Knee},        {"enemy_death", 0.9f, EnemyDeath},
                              {"pickup", 0.6f, Pickup},     {"panel_open", 0.4f, PanelOpen},
                              {"purchase", 0.9f, Purchase}, {"footstep", 0.16f, Footstep},
                              {"swing", 0.3f, Swing},       {"menu_music", kMenuSeconds, MenuMusic}};
    for (const Recipe& r : recipes)
        engine::AudioLibrary::Register(engine::synth::OnDemand(r.name, r.seconds, r.make));
}

} // namespace content::sounds
