#pragma once

#include "engine/audio/AudioClip.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

// The building blocks of clips made in code: oscillators, filters, envelopes, noise and a few
// layered strokes (a falling thump, a noise burst, a plucked note) that write into a mono buffer
// at kRate samples per second. The game's own recipes put them together (content/audio/).
namespace engine::synth {

/// Sample rate of every synthesised clip.
constexpr int kRate = 44100;
/// Pi, as a float.
constexpr float kPi = 3.14159265358979f;
/// The sample rate as a float.
constexpr float kRateF = static_cast<float>(kRate);

/// Deterministic white noise in [-1, 1].
struct Noise {
    std::uint32_t state = 0x1234567u;
    float Next() {
        state = state * 1664525u + 1013904223u;
        return static_cast<float>(state >> 8) / static_cast<float>(1u << 24) * 2.0f - 1.0f;
    }
};

/// One-pole low-pass filter.
struct LowPass {
    float y = 0;
    float Process(float x, float cutoffHz) {
        const float a = 1.0f - std::exp(-2.0f * kPi * std::max(1.0f, cutoffHz) / kRateF);
        y += a * (x - y);
        return y;
    }
};

/// One-pole high-pass filter.
struct HighPass {
    LowPass lp;
    float Process(float x, float cutoffHz) { return x - lp.Process(x, cutoffHz); }
};

/// Sine oscillator whose frequency may change every sample.
struct Osc {
    float phase = 0;
    float Sine(float hz) {
        phase += 2.0f * kPi * hz / kRateF;
        if (phase > 2.0f * kPi) phase -= 2.0f * kPi;
        return std::sin(phase);
    }
    /// A soft square: sine plus odd harmonics.
    float Soft(float hz) {
        const float s = Sine(hz);
        return s + std::sin(3.0f * phase) / 3.0f + std::sin(5.0f * phase) / 6.0f;
    }
    /// A naive sawtooth (kept under a low-pass by its users).
    float Saw(float hz) {
        Sine(hz);
        return phase / kPi - 1.0f;
    }
    /// A triangle wave.
    float Triangle(float hz) {
        Sine(hz);
        const float p = phase / (2.0f * kPi);
        return 4.0f * std::abs(p - 0.5f) - 1.0f;
    }
};

/// Envelope at `t` seconds: 0 before the start, a linear rise over `attack`, then an exponential
/// fall with time constant `decay`.
float Decay(float t, float attack, float decay);
/// Frequency in Hz of a MIDI note number (69 is A 440 Hz).
float Midi(float note);
/// Number of samples in `seconds`.
int Frames(float seconds);
/// A clip of `seconds` (mono, kRate) whose samples the recipe `make` produces on first use; the
/// recipe must make a clip of that length (shorter is padded with silence, longer is cut).
std::unique_ptr<AudioClip> OnDemand(const char* name, float seconds, std::unique_ptr<AudioClip> (*make)());
/// Scales the peak to `peak`, fades the very ends to avoid clicks and wraps the samples in a clip.
std::unique_ptr<AudioClip> Finish(const char* name, std::vector<float> buf, float peak, bool fadeEnds = true);
/// A falling sine added from sample `start` (the body of a blow or a drum); stops at the buffer's end.
void AddThump(std::vector<float>& buf, int start, float from, float to, float sweep, float decay, float amp);
/// Filtered noise with a falling cutoff added from sample `start`; stops at the buffer's end.
void AddNoiseBurst(std::vector<float>& buf, int start, float cutFrom, float cutTo, float cutSweep,
                   float decay, float amp, float highPass, std::uint32_t seed);
/// A plucked, slightly hollow note from `startSec`; past the end it stops, or wraps round to the
/// start when `wrap` is set (for seamless loops).
void AddPluck(std::vector<float>& buf, float startSec, float note, float length, float decay, float amp,
              bool wrap = false, float brightness = 3000);

} // namespace engine::synth
