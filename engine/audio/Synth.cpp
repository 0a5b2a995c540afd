/*
 * Builds mono sound buffers sample by sample from the oscillators, filters and noise of the
 * header. The Add functions sum into a buffer the caller has sized, so strokes can overlap, and
 * Finish then scales the sum to the wanted peak and hands it to a clip. The strokes' amplitudes
 * therefore matter only relative to each other once Finish has run.
 */
#include "engine/audio/Synth.h"

namespace engine::synth {

float Decay(float t, float attack, float decay) {
    if (t < 0) return 0;
    // An attack of 0 never reaches this division, as t is not negative here. After the attack the
    // level falls to about 0.37 once decay seconds have passed.
    if (t < attack) return t / attack;
    return std::exp(-(t - attack) / decay);
}

float Midi(float note) {
    // Twelve notes double the frequency: 81 gives 880 Hz and 57 gives 220 Hz.
    return 440.0f * std::pow(2.0f, (note - 69.0f) / 12.0f);
}

int Frames(float seconds) {
    return static_cast<int>(seconds * kRateF);
}

std::unique_ptr<AudioClip> OnDemand(const char* name, float seconds, std::unique_ptr<AudioClip> (*make)()) {
    return std::make_unique<AudioClip>(name, Frames(seconds), 1, kRate, [make] {
        const std::unique_ptr<AudioClip> made = make();
        return made ? made->data() : std::vector<float>{};
    });
}

// Scales the peak to `peak`, fades the very ends to avoid clicks and wraps the samples in a clip.
std::unique_ptr<AudioClip> Finish(const char* name, std::vector<float> buf, float peak, bool fadeEnds) {
    float m = 0;
    for (float v : buf)
        m = std::max(m, std::abs(v));
    if (m > 0)
        for (float& v : buf)
            v *= peak / m;
    if (fadeEnds) {
        // A quarter of the buffer at most, so the two fades never overlap in a short clip.
        const int fade = std::min(static_cast<int>(buf.size() / 4), Frames(0.003f));
        for (int i = 0; i < fade; ++i) {
            const float g = static_cast<float>(i) / static_cast<float>(fade);
            buf[static_cast<size_t>(i)] *= g;
            buf[buf.size() - 1 - static_cast<size_t>(i)] *= g;
        }
    }
    return std::make_unique<AudioClip>(name, std::move(buf), 1, kRate);
}

// A falling sine: the body of a blow or a drum.
void AddThump(std::vector<float>& buf, int start, float from, float to, float sweep, float decay, float amp) {
    Osc o;
    // After seven time constants the envelope is under 0.1%, so little is cut off. A start past
    // the end makes n negative and adds nothing.
    const int n = std::min(static_cast<int>(buf.size()) - start, Frames(decay * 7.0f));
    for (int i = 0; i < n; ++i) {
        const float t = static_cast<float>(i) / kRateF;
        const float hz = to + (from - to) * std::exp(-t / sweep);
        buf[static_cast<size_t>(start + i)] += amp * o.Sine(hz) * Decay(t, 0.002f, decay);
    }
}

// Filtered noise with a falling cutoff.
void AddNoiseBurst(std::vector<float>& buf, int start, float cutFrom, float cutTo, float cutSweep,
                   float decay, float amp, float highPass, std::uint32_t seed) {
    Noise nz{seed};
    LowPass lp;
    HighPass hp;
    const int n = std::min(static_cast<int>(buf.size()) - start, Frames(decay * 7.0f));
    for (int i = 0; i < n; ++i) {
        const float t = static_cast<float>(i) / kRateF;
        const float cut = cutTo + (cutFrom - cutTo) * std::exp(-t / cutSweep);
        float v = lp.Process(nz.Next(), cut);
        if (highPass > 0) v = hp.Process(v, highPass);
        buf[static_cast<size_t>(start + i)] += amp * v * Decay(t, 0.001f, decay);
    }
}

void AddPluck(std::vector<float>& buf, float startSec, float note, float length, float decay, float amp,
              bool wrap, float brightness) {
    Osc o;
    Osc o2;
    LowPass lp;
    const float hz = Midi(note);
    const int start = Frames(startSec);
    const int n = Frames(length);
    const int size = static_cast<int>(buf.size());
    for (int i = 0; i < n; ++i) {
        const float t = static_cast<float>(i) / kRateF;
        const float release = t > length - 0.03f ? std::max(0.0f, (length - t) / 0.03f) : 1.0f;
        const float env = Decay(t, 0.004f, decay) * release;
        const float raw = 0.6f * o.Triangle(hz) + 0.4f * o2.Saw(hz * 1.003f);
        // The cutoff follows the envelope, so a note dulls as it fades: brightness 3000 gives 4200
        // Hz at full level and nears 1200 Hz at the end.
        const float v = amp * env * lp.Process(raw, brightness * (0.4f + env));
        int idx = start + i;
        // Wrapping needs a buffer that is not empty, because size is the divisor.
        if (wrap)
            idx %= size;
        else if (idx >= size)
            break;
        buf[static_cast<size_t>(idx)] += v;
    }
}

} // namespace engine::synth
