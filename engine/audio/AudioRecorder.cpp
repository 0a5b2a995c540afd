/*
 * Records what the null device plays into a 16-bit stereo WAV file. Start forces the null device
 * and joins the runtime's systems, each PollInput mixes the clock time passed since the previous
 * mix into memory, and Finish mixes the remainder and writes the file. mixedUntil_ marks where the
 * next span begins, so spans neither overlap nor leave gaps.
 */
#include "engine/audio/AudioRecorder.h"

#include "engine/audio/AudioDevice.h"
#include "engine/core/Time.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>

namespace engine {

AudioRecorder::~AudioRecorder() {
    // Still set only when Finish was not called; the recording is then detached without writing a
    // file.
    if (runtime_) runtime_->RemoveSystem(this);
}

void AudioRecorder::Start(Runtime& runtime, std::string path) {
    AudioDevice::UseNullDevice();
    runtime_ = &runtime;
    path_ = std::move(path);
    mixedUntil_ = Time::unscaledTimeAsDouble();
    mix_.clear();
    runtime.AddSystem(this);
}

void AudioRecorder::MixUpToNow() {
    const double now = Time::unscaledTimeAsDouble();
    if (now <= mixedUntil_) return;
    AudioDevice::MixNull(mixedUntil_, now, kRate, mix_);
    mixedUntil_ = now;
}

void AudioRecorder::PollInput() {
    MixUpToNow();
}

Result<void> AudioRecorder::Finish() {
    // Without a running recording, as on a second call, this succeeds and writes nothing.
    if (!runtime_) return Result<void>::Ok();
    MixUpToNow();
    runtime_->RemoveSystem(this);
    runtime_ = nullptr;
    return WriteWav(path_, mix_, kRate);
}

std::int16_t AudioRecorder::Limit(float sample) {
    constexpr float knee = 0.8f;
    sample *= kHeadroom;
    float a = std::abs(sample);
    // Bends peaks instead of clipping them: levels up to 0.8 pass unchanged, while 1.0 becomes 0.8
    // + 0.2 * tanh(1), about 0.952.
    if (a > knee) a = knee + (1.0f - knee) * std::tanh((a - knee) / (1.0f - knee));
    const float v = std::copysign(std::min(a, 0.999f), sample);
    return static_cast<std::int16_t>(std::lround(v * 32767.0f));
}

namespace {
// WAV wants the lowest byte first; shifting gives that order on any machine.
void Put32(std::ofstream& f, std::uint32_t v) {
    const unsigned char b[4] = {static_cast<unsigned char>(v), static_cast<unsigned char>(v >> 8),
                                static_cast<unsigned char>(v >> 16), static_cast<unsigned char>(v >> 24)};
    f.write(reinterpret_cast<const char*>(b), 4);
}
void Put16(std::ofstream& f, std::uint16_t v) {
    const unsigned char b[2] = {static_cast<unsigned char>(v), static_cast<unsigned char>(v >> 8)};
    f.write(reinterpret_cast<const char*>(b), 2);
}
} // namespace

Result<void> AudioRecorder::WriteWav(const std::string& path, const std::vector<float>& stereo, int rate) {
    std::ofstream f(path, std::ios::binary | std::ios::trunc);
    if (!f) return Result<void>::Fail("cannot write the sound file '" + path + "': " + std::strerror(errno));
    const auto dataBytes = static_cast<std::uint32_t>(stereo.size() * 2);
    f.write("RIFF", 4);
    // The size leaves out the first 8 bytes: 4 for WAVE, 24 for the format chunk and 8 for the
    // data header make 36.
    Put32(f, 36 + dataBytes);
    f.write("WAVEfmt ", 8);
    Put32(f, 16);
    Put16(f, 1); // PCM
    Put16(f, 2); // stereo
    Put32(f, static_cast<std::uint32_t>(rate));
    // Bytes per second, at 4 bytes per stereo frame: 44100 Hz gives 176400.
    Put32(f, static_cast<std::uint32_t>(rate) * 4);
    Put16(f, 4);
    Put16(f, 16);
    f.write("data", 4);
    Put32(f, dataBytes);
    for (float s : stereo)
        Put16(f, static_cast<std::uint16_t>(Limit(s)));
    if (!f) return Result<void>::Fail("writing the sound file '" + path + "' failed");
    return Result<void>::Ok();
}

} // namespace engine
