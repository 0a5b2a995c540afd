/*
 * Checks the audio output by mixing it into memory, so levels can be compared as numbers instead
 * of being heard. Voices are started on AudioDevice, the world's clock is stepped, and MixNull
 * renders a chosen time window whose samples are then inspected. One test makes a real device fail
 * to open, and the recorder tests follow a sound from an AudioSource into a WAV file.
 * AudioDevice's state is static and shared between tests, as are the environment variables and the
 * headless flag, so whatever a test changes has to be put back.
 */
#include "engine/audio/AudioDevice.h"

#include "engine/audio/AudioRecorder.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Time.h"
#include "engine/testing/World.h"

#include <SDL2/SDL.h>
#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

using namespace engine;

namespace {

// A clip holding one value for its whole length.
std::unique_ptr<AudioClip> Flat(const char* name, float seconds, float value) {
    // The buffer is filled at 44100 samples per second, so 0.25 s gives 11025 samples.
    return std::make_unique<AudioClip>(name,
                                       std::vector<float>(static_cast<size_t>(seconds * 44100.0f), value));
}

// Peak level between two sample indices, not frames: in stereo, frame n starts at index 2 * n. The
// end is clamped to the buffer, and an empty range gives 0.
float MaxAbs(const std::vector<float>& s, size_t from, size_t to) {
    float m = 0;
    for (size_t i = from; i < to && i < s.size(); ++i)
        m = std::max(m, std::abs(s[i]));
    return m;
}

// Gives each device test the null device, an empty history and full gain. The gain is reset again
// afterwards because the recorder tests do not use this fixture and would inherit it.
struct AudioDeviceTest : ::testing::Test {
    engine::testing::World world;
    void SetUp() override {
        AudioDevice::UseNullDevice();
        AudioDevice::ClearHistory();
        AudioDevice::SetMasterGain(1.0f);
        world.Step();
    }
    void TearDown() override { AudioDevice::SetMasterGain(1.0f); }
    // The mix windows are given on this unscaled clock, the one voices are started on.
    static double Now() { return Time::unscaledTimeAsDouble(); }
};

// The null device plays what a real one would: a voice sounds for its clip's length at its volume
// from when it started, scaled by the master gain, and is recorded.
TEST_F(AudioDeviceTest, NullDeviceMixesEachVoiceForItsLengthAtItsVolume) {
    auto clip = Flat("flat", 0.1f, 0.5f);
    // No step lies between this and Start, so the window opens exactly where the voice begins and
    // out[0] is its first sample.
    const double t0 = Now();
    const VoiceId v = AudioDevice::Start(*clip, 0.5f, 1.0f, false, 0.0f);
    ASSERT_NE(v, 0u);
    std::vector<float> out;
    AudioDevice::MixNull(t0, t0 + 0.2, 1000, out);
    ASSERT_EQ(out.size(), 400u); // 0.2 s of stereo at 1000 Hz
    // Clip value 0.5 times volume 0.5.
    EXPECT_NEAR(out[0], 0.25f, 1e-4f);
    EXPECT_NEAR(out[1], 0.25f, 1e-4f);
    // Frame 95 is 0.095 s, just inside the 0.1 s clip. The silence check starts at frame 101,
    // which leaves out the boundary frame itself.
    EXPECT_NEAR(out[2 * 95], 0.25f, 1e-4f);
    EXPECT_FLOAT_EQ(MaxAbs(out, 2 * 101, out.size()), 0.0f) << "silent after the clip's end";

    AudioDevice::SetMasterGain(0.5f);
    std::vector<float> half;
    // The same stretch is mixed a second time: mixing does not use the voice up, and the gain
    // applies at mix time, 0.25 * 0.5 = 0.125.
    AudioDevice::MixNull(t0, t0 + 0.05, 1000, half);
    EXPECT_NEAR(half[0], 0.125f, 1e-4f);

    // Still one entry after two mixes, since starting a voice is what gets recorded. The volume is
    // the one passed to Start, without the master gain.
    ASSERT_EQ(AudioDevice::History().size(), 1u);
    EXPECT_EQ(AudioDevice::History()[0].clip, "flat");
    EXPECT_FLOAT_EQ(AudioDevice::History()[0].volume, 0.5f);
    EXPECT_FALSE(AudioDevice::History()[0].loop);
}

TEST_F(AudioDeviceTest, LoopsWrapAndPauseStopAndVolumeTakeEffect) {
    auto clip = Flat("loop", 0.05f, 0.4f);
    const VoiceId v = AudioDevice::Start(*clip, 1.0f, 1.0f, true, 0.0f);
    // Ten times the clip's length, so a voice that did not wrap would be long gone.
    world.StepSeconds(0.5f);
    EXPECT_EQ(AudioDevice::ActiveNullVoices(), 1) << "a loop outlives its clip";
    std::vector<float> out;
    AudioDevice::MixNull(Now(), Now() + 0.1, 1000, out);
    EXPECT_NEAR(MaxAbs(out, 0, out.size()), 0.4f, 1e-4f);

    // Changed just before the pause, so the level after resuming, 0.4 * 0.5 = 0.2, shows that the
    // new volume survived it.
    AudioDevice::SetVolume(v, 0.5f);
    AudioDevice::Pause(v);
    world.StepSeconds(0.2f);
    out.clear();
    AudioDevice::MixNull(Now(), Now() + 0.1, 1000, out);
    EXPECT_FLOAT_EQ(MaxAbs(out, 0, out.size()), 0.0f) << "paused";
    AudioDevice::Resume(v);
    out.clear();
    AudioDevice::MixNull(Now(), Now() + 0.1, 1000, out);
    EXPECT_NEAR(MaxAbs(out, 0, out.size()), 0.2f, 1e-4f);

    AudioDevice::Stop(v);
    // The count drops at once, with no step in between.
    EXPECT_EQ(AudioDevice::ActiveNullVoices(), 0);
    out.clear();
    AudioDevice::MixNull(Now(), Now() + 0.1, 1000, out);
    EXPECT_FLOAT_EQ(MaxAbs(out, 0, out.size()), 0.0f);
}

// A device that cannot be opened leaves the game silent without stopping SDL's audio system (that
// waits for its device watcher), and trying again later does not start the system a second time.
TEST_F(AudioDeviceTest, AFailedOpenPlaysSilentlyAndKeepsTheAudioSystemUp) {
    bool hasAlsa = false;
    for (int i = 0; i < SDL_GetNumAudioDrivers(); ++i)
        hasAlsa = hasAlsa || std::string(SDL_GetAudioDriver(i)) == "alsa";
    if (!hasAlsa) GTEST_SKIP() << "this SDL has no ALSA output to fail with";
#if defined(__SANITIZE_ADDRESS__)
    __lsan::ScopedDisabler libraryCaches; // SDL's audio start leaves caches in libdbus, never freed
#endif
    // SetUp has already chosen the null device; it must be closed before EnsureOpen can try a real
    // one.
    AudioDevice::Close();
    setenv("SDL_AUDIODRIVER", "alsa", 1);
    setenv("AUDIODEV", "hb-no-such-device", 1);
    // With the headless flag off and the driver and device name forced, EnsureOpen goes for an
    // ALSA device that does not exist.
    Application::isHeadless = false;
    AudioDevice::EnsureOpen();
    // Results are kept in locals and checked only after the environment, the flag and the null
    // device are restored.
    const bool systemUp = SDL_WasInit(SDL_INIT_AUDIO) != 0;
    const bool silent = AudioDevice::isNull();
    AudioDevice::Close();
    AudioDevice::EnsureOpen(); // a second try after closing
    const bool silentAgain = AudioDevice::isNull();
    // SDL counts the starts of a subsystem, so a single quit shuts it down only if it was started
    // once.
    if (systemUp) SDL_QuitSubSystem(SDL_INIT_AUDIO); // once: the second try must not have added a start
    const bool downAfterOneStop = SDL_WasInit(SDL_INIT_AUDIO) == 0;
    Application::isHeadless = true;
    unsetenv("AUDIODEV");
    unsetenv("SDL_AUDIODRIVER");
    AudioDevice::UseNullDevice();
    EXPECT_TRUE(silent);
    EXPECT_TRUE(silentAgain);
    EXPECT_TRUE(systemUp);
    EXPECT_TRUE(downAfterOneStop);
}

TEST(AudioRecorderTest, OutputStageIsLinearWhenQuietAndNeverReachesFullScale) {
    EXPECT_EQ(AudioRecorder::Limit(0.0f), 0);
    EXPECT_NEAR(AudioRecorder::Limit(0.5f), std::lround(0.5f * AudioRecorder::kHeadroom * 32767), 1);
    EXPECT_EQ(AudioRecorder::Limit(-0.5f), -AudioRecorder::Limit(0.5f));
    std::int16_t last = 0;
    for (float x = 0.0f; x < 20.0f; x += 0.05f) {
        const std::int16_t y = AudioRecorder::Limit(x);
        // Equal neighbours are allowed, because the curve flattens towards its ceiling for loud
        // input.
        EXPECT_GE(y, last) << "rises with the input at " << x;
        EXPECT_LT(y, 32767);
        last = y;
    }
}

// A recorded run: the file is a 16-bit stereo WAV as long as the run, holding what played.
TEST(AudioRecorderTest, RecordsWhatTheRunPlaysForTheRunsLength) {
    engine::testing::World world;
    const auto path =
        std::filesystem::temp_directory_path() / ("hb-rec-" + std::to_string(::getpid()) + ".wav");
    auto clip = Flat("tone", 0.25f, 0.3f);
    AudioRecorder recorder;
    recorder.Start(world.runtime(), path.string());
    EXPECT_TRUE(AudioDevice::isNull());
    auto* source = world.Create("speaker")->AddComponent<AudioSource>();
    // Half a second of silence, then the 0.25 s tone, so it sounds from 0.5 to 0.75 s of the
    // one-second run. The samples at 0.25, 0.6 and 0.9 s fall before, inside and after it.
    world.Step(30);
    source->PlayOneShot(clip.get());
    world.Step(30);
    const auto written = recorder.Finish();
    ASSERT_TRUE(written.ok()) << written.error();
    EXPECT_FALSE(recorder.recording());

    std::ifstream f(path, std::ios::binary);
    std::vector<char> bytes((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
    ASSERT_GT(bytes.size(), 44u);
    EXPECT_EQ(std::string(bytes.data(), 4), "RIFF");
    EXPECT_EQ(std::string(bytes.data() + 8, 8), "WAVEfmt ");
    EXPECT_EQ(bytes[22], 2) << "stereo";
    EXPECT_EQ(bytes[34], 16) << "16-bit";
    // The header takes 44 bytes, and a frame is two 16-bit samples, 4 bytes.
    const size_t frames = (bytes.size() - 44) / 4;
    EXPECT_NEAR(static_cast<double>(frames), 44100.0, 2.0) << "60 frames of 1/60 s";
    const auto* pcm = reinterpret_cast<const std::int16_t*>(bytes.data() + 44);
    // Reads the left channel: 0.25 s is frame 11025, index 22050.
    auto at = [&](double seconds) { return pcm[static_cast<size_t>(seconds * 44100) * 2]; };
    EXPECT_EQ(at(0.25), 0) << "silent before the play";
    EXPECT_NEAR(at(0.6), AudioRecorder::Limit(0.3f), 2) << "the tone while it plays";
    EXPECT_EQ(at(0.9), 0) << "silent after it";
    std::filesystem::remove(path);

    const auto unwritable = AudioRecorder::WriteWav("/no/such/dir/x.wav", {}, 44100);
    EXPECT_FALSE(unwritable.ok());
    // The message has to name the path, so a failed recording can be traced to its file.
    EXPECT_NE(unwritable.error().find("/no/such/dir/x.wav"), std::string::npos) << unwritable.error();
}

} // namespace
