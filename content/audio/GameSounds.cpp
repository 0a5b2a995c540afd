/*
 * Renders the game's sounds as buffers of float samples and offers them to the audio library. A
 * generator sizes its buffer in seconds through Frames, adds its layers on top of one another, in
 * several cases squashes the sum with tanh, and moves the buffer into Finish under the sound's
 * name. The music loop works the same way but writes most of its notes modulo the buffer length,
 * so the end joins the start. RegisterGameSounds hands over names, lengths and function pointers,
 * so the lengths in its table have to match the buffers the generators allocate.
 */
#include "content/audio/GameSounds.h"

#include "engine/audio/AudioLibrary.h"
#include "engine/audio/Synth.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace content {
namespace {
// Both MusicLoop and the recipe table use these, so the length announced at registration and the
// length rendered cannot drift apart. The bare 4 is the beats in a bar: 0.5 s * 4 * 4 bars gives 8
// s.
constexpr float kMusicLoopBeat = 0.5f;
constexpr int kMusicLoopBars = 4;
constexpr float kMusicLoopSeconds = kMusicLoopBeat * 4 * kMusicLoopBars;
} // namespace
} // namespace content

namespace content::GameSounds {

using engine::AudioClip;
using namespace engine::synth;

std::unique_ptr<AudioClip> Punch() {
    std::vector<float> b(static_cast<size_t>(Frames(0.3f)));
    AddThump(b, 0, 170, 55, 0.03f, 0.07f, 1.0f);
    AddNoiseBurst(b, 0, 4000, 1500, 0.01f, 0.015f, 0.7f, 200, 11);
    // The layers are summed and may pass 1, so tanh bends the peaks back inside -1 to 1 instead of
    // cutting them flat: a sum of 1.5 becomes tanh(2.4), about 0.98. Quiet samples are raised by
    // nearly the full factor of 1.6, which makes the sound denser.
    for (float& v : b)
        v = std::tanh(1.6f * v);
    return Finish("punch", std::move(b), 0.9f);
}

std::unique_ptr<AudioClip> Kick() {
    std::vector<float> b(static_cast<size_t>(Frames(0.45f)));
    Noise nz{23};
    LowPass lp;
    HighPass hp;
    // The air lasts 160 ms. The squared half sine starts and ends at zero, so neither edge clicks,
    // and the low-pass cutoff climbs from 900 to about 2340 on the way, which makes the swing seem
    // to speed up.
    for (int i = 0; i < Frames(0.16f); ++i) {
        const float t = static_cast<float>(i) / kRateF;
        const float bell = std::sin(kPi * t / 0.16f);
        b[static_cast<size_t>(i)] +=
            0.35f * bell * bell * hp.Process(lp.Process(nz.Next(), 900 + 9000 * t), 400);
    }
    // The impact lands at 120 ms, while the air is still at half its peak (sin squared of 0.75 pi
    // is 0.5), so the two overlap for 40 ms and no gap is heard between swing and blow.
    const int hit = Frames(0.12f);
    AddThump(b, hit, 140, 45, 0.04f, 0.09f, 1.0f);
    AddNoiseBurst(b, hit, 3500, 1200, 0.01f, 0.02f, 0.6f, 200, 29);
    for (float& v : b)
        v = std::tanh(1.5f * v);
    return Finish("kick", std::move(b), 0.9f);
}

std::unique_ptr<AudioClip> Hit() {
    std::vector<float> b(static_cast<size_t>(Frames(0.22f)));
    AddNoiseBurst(b, 0, 9000, 3000, 0.01f, 0.02f, 0.8f, 1200, 37);
    AddThump(b, 0, 200, 70, 0.02f, 0.05f, 0.8f);
    Osc o;
    // The ringing tone covers only the first 60 ms of the 220 ms buffer. The index is not checked,
    // so this bound must stay below the buffer's length.
    for (int i = 0; i < Frames(0.06f); ++i) {
        const float t = static_cast<float>(i) / kRateF;
        b[static_cast<size_t>(i)] += 0.15f * o.Soft(930) * Decay(t, 0.001f, 0.012f);
    }
    return Finish("hit", std::move(b), 0.85f);
}

std::unique_ptr<AudioClip> Gunshot() {
    std::vector<float> b(static_cast<size_t>(Frames(0.5f)));
    AddNoiseBurst(b, 0, 12000, 600, 0.04f, 0.06f, 1.0f, 80, 41);
    AddThump(b, 0, 110, 40, 0.02f, 0.08f, 0.7f);
    AddNoiseBurst(b, Frames(0.02f), 1500, 300, 0.1f, 0.15f, 0.2f, 60, 43);
    for (float& v : b)
        v = std::tanh(2.0f * v);
    return Finish("gunshot", std::move(b), 0.9f);
}

std::unique_ptr<AudioClip> Shotgun() {
    std::vector<float> b(static_cast<size_t>(Frames(0.8f)));
    AddNoiseBurst(b, 0, 10000, 400, 0.07f, 0.1f, 1.0f, 60, 47);
    // A second burst 4 ms behind the first is too close to be heard as a separate shot and
    // thickens the blast; the quieter one at 50 ms carries the tail.
    AddNoiseBurst(b, Frames(0.004f), 6000, 300, 0.1f, 0.12f, 0.6f, 40, 53);
    AddThump(b, 0, 90, 35, 0.03f, 0.12f, 0.9f);
    AddNoiseBurst(b, Frames(0.05f), 1200, 200, 0.2f, 0.25f, 0.25f, 40, 59);
    for (float& v : b)
        v = std::tanh(2.2f * v);
    return Finish("shotgun", std::move(b), 0.92f);
}

std::unique_ptr<AudioClip> Explosion() {
    std::vector<float> b(static_cast<size_t>(Frames(1.5f)));
    AddNoiseBurst(b, 0, 2500, 150, 0.3f, 0.35f, 1.0f, 25, 61);
    AddThump(b, 0, 70, 28, 0.1f, 0.25f, 0.9f);
    Noise nz{67};
    for (int i = 0; i < static_cast<int>(b.size()); ++i) {
        const float t = static_cast<float>(i) / kRateF;
        // The rare noise values above the threshold each start a small crackle at that sample. Its
        // gain falls with time, from 0.3 at the start to about 0.11 at 0.4 s. The bursts change
        // the samples but not the size of the buffer, so walking it by index stays valid, and
        // adding i to the last argument keeps the crackles from sharing one value.
        if (nz.Next() > 0.9975f)
            AddNoiseBurst(b, i, 5000, 1500, 0.005f, 0.006f, 0.3f * std::exp(-t / 0.4f), 500,
                          71u + static_cast<std::uint32_t>(i));
    }
    for (float& v : b)
        v = std::tanh(1.8f * v);
    return Finish("explosion", std::move(b), 0.92f);
}

std::unique_ptr<AudioClip> Coin() {
    std::vector<float> b(static_cast<size_t>(Frames(0.5f)));
    Osc o1;
    Osc o2;
    // The first note stops here and the second begins, 75 ms in. The same time is written out
    // again for t2 below, so both have to change together.
    const int second = Frames(0.075f);
    for (int i = 0; i < static_cast<int>(b.size()); ++i) {
        const float t = static_cast<float>(i) / kRateF;
        float v = 0;
        if (i < second) v += 0.6f * (o1.Sine(Midi(83)) + 0.25f * o1.Soft(Midi(83))) * Decay(t, 0.002f, 0.08f);
        const float t2 = t - 0.075f;
        // Before the second note starts t2 is negative, and the check keeps its envelope from
        // being evaluated there. The overtone reads o2.phase at double speed, an octave up, so it
        // stays locked to the note without needing an oscillator of its own.
        if (t2 >= 0)
            v += 0.7f * (o2.Sine(Midi(88)) + 0.2f * std::sin(2.0f * o2.phase)) * Decay(t2, 0.002f, 0.16f);
        b[static_cast<size_t>(i)] = v;
    }
    return Finish("coin", std::move(b), 0.75f);
}

std::unique_ptr<AudioClip> Click() {
    std::vector<float> b(static_cast<size_t>(Frames(0.06f)));
    Osc o;
    for (int i = 0; i < static_cast<int>(b.size()); ++i) {
        const float t = static_cast<float>(i) / kRateF;
        // This assigns instead of adding, so the tone has to be written before the noise burst; in
        // the other order it would wipe the burst out.
        b[static_cast<size_t>(i)] = o.Sine(1800) * Decay(t, 0.0005f, 0.008f);
    }
    AddNoiseBurst(b, 0, 8000, 4000, 0.002f, 0.004f, 0.4f, 2000, 73);
    return Finish("click", std::move(b), 0.6f);
}

std::unique_ptr<AudioClip> Whoosh() {
    const float len = 0.42f;
    std::vector<float> b(static_cast<size_t>(Frames(len)));
    Noise nz{79};
    LowPass lp;
    HighPass hp;
    for (int i = 0; i < static_cast<int>(b.size()); ++i) {
        const float t = static_cast<float>(i) / kRateF;
        const float x = t / len;
        // The cutoff rises from 500 to 3100 at about 0.175 s and is back at 500 by 0.35 s, where
        // min holds it for the rest. The high-pass follows at 0.4 of it, so a band of noise sweeps
        // up and down, 1240 to 3100 at the peak.
        const float cut = 500 + 2600 * std::sin(kPi * std::min(1.0f, x * 1.2f));
        // x has to stay within 0 to 1: beyond that the sine turns negative, and pow with an
        // exponent of 1.5 would give NaN.
        const float bell = std::pow(std::sin(kPi * x), 1.5f);
        b[static_cast<size_t>(i)] = bell * hp.Process(lp.Process(nz.Next(), cut), cut * 0.4f);
    }
    return Finish("whoosh", std::move(b), 0.7f);
}

std::unique_ptr<AudioClip> WinJingle() {
    std::vector<float> b(static_cast<size_t>(Frames(1.8f)));
    const float notes[] = {72, 76, 79, 84};
    // The four notes start at 0, 0.12, 0.24 and 0.36 s, and the same four sound together as a
    // chord at 0.55 s.
    for (int i = 0; i < 4; ++i)
        AddPluck(b, 0.12f * static_cast<float>(i), notes[i], 0.3f, 0.12f, 0.6f);
    for (float n : {72.0f, 76.0f, 79.0f, 84.0f})
        AddPluck(b, 0.55f, n, 1.2f, 0.45f, 0.35f, false, 4000);
    Osc s1;
    Osc s2;
    // Starting at the chord's first frame makes t count from zero, so the envelope opens with the
    // chord. The shimmer swings the level between 0 and 1 nine times a second.
    for (int i = Frames(0.55f); i < static_cast<int>(b.size()); ++i) {
        const float t = static_cast<float>(i) / kRateF - 0.55f;
        const float shimmer = 0.5f + 0.5f * std::sin(2 * kPi * 9.0f * t);
        b[static_cast<size_t>(i)] +=
            0.08f * shimmer * (s1.Sine(Midi(96)) + s2.Sine(Midi(100))) * Decay(t, 0.01f, 0.4f);
    }
    return Finish("win_jingle", std::move(b), 0.8f);
}

std::unique_ptr<AudioClip> LoseSting() {
    std::vector<float> b(static_cast<size_t>(Frames(1.6f)));
    struct Note {
        float start, note, length;
    };
    // Starts are 0.3 s apart and the short notes last 0.28 s, leaving 20 ms of silence between
    // them. The last note ends at 0.9 + 0.7 = 1.6 s, exactly the buffer's length, so a longer one
    // needs a longer buffer and a new length in the recipe table.
    const Note notes[] = {{0.0f, 67, 0.28f}, {0.3f, 66, 0.28f}, {0.6f, 65, 0.28f}, {0.9f, 64, 0.7f}};
    for (const Note& n : notes) {
        Osc o;
        LowPass lp;
        const int start = Frames(n.start);
        for (int i = 0; i < Frames(n.length); ++i) {
            const float t = static_cast<float>(i) / kRateF;
            // The last note is recognised by its length alone, so a note of more than 0.5 s placed
            // earlier would sag and waver too.
            const bool last = n.length > 0.5f;
            // After 0.2 s the pitch drops by 0.8 semitone a second, which makes 0.4 semitone by
            // the end of the 0.7 s note.
            const float bend = last ? -0.8f * std::max(0.0f, t - 0.2f) : 0.0f; // the last note sags
            const float vib = last ? 0.15f * std::sin(2 * kPi * 5.5f * t) : 0.0f;
            const float hz = Midi(n.note + bend + vib);
            const float wah = 600 + 1400 * std::sin(kPi * std::min(1.0f, t / n.length));
            // The level falls to zero over the final 50 ms, as the attack below rises over 20 ms,
            // so the saw neither starts nor stops with a click.
            const float release = std::min(1.0f, (n.length - t) / 0.05f);
            const float env = std::min(1.0f, t / 0.02f) * release;
            b[static_cast<size_t>(start + i)] += 0.5f * env * lp.Process(o.Saw(hz), wah);
        }
    }
    return Finish("lose_sting", std::move(b), 0.8f);
}

std::unique_ptr<AudioClip> MusicLoop() {
    // Four bars at 120 beats a minute: C, G, A minor, F. Tails wrap round so the loop is seamless.
    constexpr float beat = kMusicLoopBeat;
    constexpr int bars = kMusicLoopBars;
    const float length = kMusicLoopSeconds;
    std::vector<float> b(static_cast<size_t>(Frames(length)));
    const int size = static_cast<int>(b.size());
    // A sample past the end lands at the start: one due at 8.1 s is added at 0.1 s, on top of what
    // is there. The index must not be negative, because % would keep the sign.
    auto addWrapped = [&](int idx, float v) { b[static_cast<size_t>(idx % size)] += v; };

    // Drums.
    for (int beatIndex = 0; beatIndex < 4 * bars; ++beatIndex) {
        const int at = Frames(beat * static_cast<float>(beatIndex));
        Osc o;
        for (int i = 0; i < Frames(0.4f); ++i) {
            const float t = static_cast<float>(i) / kRateF;
            // The pitch dives from 158 towards 48 and is near 88 after 20 ms; that quick fall
            // gives the drum its knock.
            addWrapped(at + i, 0.55f * o.Sine(48 + 110 * std::exp(-t / 0.02f)) * Decay(t, 0.002f, 0.09f));
        }
        if (beatIndex % 2 == 1) { // clap on two and four
            Noise nz{97u + static_cast<std::uint32_t>(beatIndex)};
            HighPass hp;
            Osc tone;
            for (int i = 0; i < Frames(0.3f); ++i) {
                const float t = static_cast<float>(i) / kRateF;
                const float v = 0.3f * hp.Process(nz.Next(), 1500) * Decay(t, 0.001f, 0.07f) +
                                0.12f * tone.Sine(190) * Decay(t, 0.001f, 0.04f);
                addWrapped(at + i, v);
            }
        }
        for (int half = 0; half < 2; ++half) { // hats on every eighth, louder off the beat
            Noise nz{131u + static_cast<std::uint32_t>(beatIndex * 2 + half)};
            HighPass hp;
            const int start = at + Frames(beat * 0.5f * static_cast<float>(half));
            for (int i = 0; i < Frames(0.06f); ++i) {
                const float t = static_cast<float>(i) / kRateF;
                addWrapped(start + i,
                           (half ? 0.09f : 0.05f) * hp.Process(nz.Next(), 7000) * Decay(t, 0.001f, 0.014f));
            }
        }
    }

    // Chords (root, third, fifth, octave as MIDI notes) and the bass.
    const float chords[bars][4] = {{60, 64, 67, 72}, {55, 59, 62, 67}, {57, 60, 64, 69}, {53, 57, 60, 65}};
    // Each root lies 24 semitones, two octaves, below the first note of the chord in the same bar,
    // so the two tables have to change together.
    const float bassRoot[bars] = {36, 31, 33, 29};
    for (int bar = 0; bar < bars; ++bar) {
        const float barStart = beat * 4 * static_cast<float>(bar);
        for (int eighth = 0; eighth < 8; ++eighth) {
            // Odd eighths jump up an octave, so the bass bounces between root and octave.
            const float note = bassRoot[bar] + (eighth % 2 ? 12.0f : 0.0f);
            Osc o;
            LowPass lp;
            const int start = Frames(barStart + beat * 0.5f * static_cast<float>(eighth));
            const float len = beat * 0.5f;
            for (int i = 0; i < Frames(len); ++i) {
                const float t = static_cast<float>(i) / kRateF;
                // A 5 ms attack, a quick drop towards 60 percent and a 20 ms fade to zero let each
                // eighth end in silence before the next one starts with a fresh oscillator.
                const float env = std::min(1.0f, t / 0.005f) * (0.6f + 0.4f * std::exp(-t / 0.05f)) *
                                  std::min(1.0f, (len - t) / 0.02f);
                addWrapped(start + i, 0.32f * env * lp.Process(std::tanh(2.0f * o.Soft(Midi(note))), 900));
            }
        }
        // The entries pick a tone of the bar's chord, so they must stay within 0 to 3. The steps
        // are sixteenths of 0.125 s: step 3 of the first bar plays tone 3, 72 + 12 = 84, at 0.375
        // s.
        const int pattern[16] = {0, 1, 2, 3, 2, 1, 0, 1, 2, 3, 2, 1, 0, 2, 1, 3};
        for (int step = 0; step < 16; ++step)
            AddPluck(b, barStart + beat * 0.25f * static_cast<float>(step), chords[bar][pattern[step]] + 12,
                     0.22f, 0.09f, 0.1f, true, 2500);
    }

    // Lead melody: eighth-note steps, 0 is a rest.
    const float melody[bars][8] = {{76, 0, 79, 0, 81, 79, 76, 0},
                                   {74, 0, 79, 0, 83, 81, 79, 0},
                                   {72, 0, 76, 0, 81, 79, 76, 0},
                                   {77, 0, 81, 0, 84, 0, 81, 79}};
    for (int bar = 0; bar < bars; ++bar) {
        for (int step = 0; step < 8; ++step) {
            const float note = melody[bar][step];
            if (note == 0) continue;
            // A note with a rest after it rings into that rest, 0.475 s instead of 0.225 s.
            // Testing step + 1 < 8 first keeps the lookup inside the row, so the last step of a
            // bar is never held.
            const bool held = step + 1 < 8 && melody[bar][step + 1] == 0;
            const float len = beat * (held ? 0.95f : 0.45f);
            const int start =
                Frames(beat * 4 * static_cast<float>(bar) + beat * 0.5f * static_cast<float>(step));
            Osc o;
            LowPass lp;
            for (int i = 0; i < Frames(len); ++i) {
                const float t = static_cast<float>(i) / kRateF;
                // The vibrato takes 0.2 s to reach full depth, so short notes stay almost straight
                // and only held ones sing.
                const float vib = 0.12f * std::sin(2 * kPi * 5.0f * t) * std::min(1.0f, t / 0.2f);
                const float env = std::min(1.0f, t / 0.01f) * (0.7f + 0.3f * std::exp(-t / 0.08f)) *
                                  std::min(1.0f, (len - t) / 0.04f);
                addWrapped(start + i, 0.16f * env * lp.Process(o.Soft(Midi(note + vib)), 3200));
            }
        }
    }

    // tanh looks at one sample at a time and carries nothing over from its neighbours, so it does
    // not disturb the join between end and start.
    for (float& v : b)
        v = std::tanh(1.1f * v);
    return Finish("music_loop", std::move(b), 0.7f, false);
}

} // namespace content::GameSounds

namespace content {

// The flag is set before any work and is never cleared. A clip of the game's own therefore has to
// be in the library before the first call, or the check for an existing name cannot find it.
void RegisterGameSounds() {
    static bool registered = false;
    if (registered) return;
    registered = true;
    // Each sound is made the first time it is heard; its length (the recipe's buffer) is known
    // before, so scheduling it headless makes nothing.
    struct Recipe {
        const char* name;
        // Has to equal the length its generator passes to Frames, since it is given out before the
        // buffer exists.
        float seconds;
        std::unique_ptr<engine::AudioClip> (*make)();
    };
    const Recipe recipes[] = {
        {"punch", 0.3f, GameSounds::Punch},
        {"kick", 0.45f, GameSounds::Kick},
        {"hit", 0.22f, GameSounds::Hit},
        {"gunshot", 0.5f, GameSounds::Gunshot},
        {"shotgun", 0.8f, GameSounds::Shotgun},
        {"explosion", 1.5f, GameSounds::Explosion},
        {"coin", 0.5f, GameSounds::Coin},
        {"click", 0.06f, GameSounds::Click},
        {"whoosh", 0.42f, GameSounds::Whoosh},
        {"win_jingle", 1.8f, GameSounds::WinJingle},
        {"lose_sting", 1.6f, GameSounds::LoseSting},
        {"music_loop", kMusicLoopSeconds, GameSounds::MusicLoop},
    };
    for (const Recipe& r : recipes) {
        // A clip the game registered under the same name first wins.
        if (engine::AudioLibrary::Find(r.name)) continue;
        engine::AudioLibrary::Register(engine::synth::OnDemand(r.name, r.seconds, r.make));
    }
}

} // namespace content
