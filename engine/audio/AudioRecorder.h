#pragma once

#include "engine/core/Result.h"
#include "engine/core/Runtime.h"

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

/// Renders everything the game plays to a 16-bit PCM stereo WAV file, with no sound card: it switches
/// the output to the null device and, every frame, mixes the voices the null device keeps over the
/// frame's span of the clock. The file is as long as the run's unscaled time.
class AudioRecorder : public System {
public:
    /// Sample rate of the file.
    static constexpr int kRate = 44100;

    AudioRecorder() = default;
    ~AudioRecorder() override;
    AudioRecorder(const AudioRecorder&) = delete;
    AudioRecorder& operator=(const AudioRecorder&) = delete;

    /// Starts recording on the runtime into the file at `path` (written by Finish).
    void Start(Runtime& runtime, std::string path);
    /// Mixes the span up to now, stops recording and writes the file; a failure says why it cannot
    /// be written. Harmless when not recording.
    Result<void> Finish();
    /// Whether Start ran and Finish has not.
    bool recording() const { return runtime_ != nullptr; }
    /// The samples mixed so far (interleaved stereo, before the output limiter).
    const std::vector<float>& samples() const { return mix_; }

    /// Mixes the frame's span.
    void PollInput() override;

    /// Gain of the mix before the output stage, leaving room for several loud sounds at once.
    static constexpr float kHeadroom = 0.7f;
    /// The output stage: the sample times kHeadroom, linear below 0.8 and bending softly towards,
    /// never reaching, full scale.
    static std::int16_t Limit(float sample);
    /// Writes interleaved stereo floats as a 16-bit PCM WAV file; a failure names the file.
    static Result<void> WriteWav(const std::string& path, const std::vector<float>& stereo, int rate);

private:
    void MixUpToNow();

    Runtime* runtime_ = nullptr;
    std::string path_;
    double mixedUntil_ = 0;
    std::vector<float> mix_;
};

} // namespace engine
