#pragma once

#include "engine/audio/AudioClip.h"

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

/// Handle of one sound playing on the device (0: none).
using VoiceId = std::uint64_t;

/// One start of a clip on the output, as recorded for tests and listening checks.
struct AudioPlayRecord {
    /// Name of the clip started.
    std::string clip;
    /// Volume it started at (before the master gain).
    float volume = 0;
    /// Unscaled clock (seconds) at the start.
    double time = 0;
    /// Scaled game time (seconds) at the start, the clock rate limits go by.
    double gameTime = 0;
    /// Whether it repeats until stopped.
    bool loop = false;
};

/// The sound output. Over SDL2_mixer when a device opens; otherwise (headless runs, tests, no sound
/// card) a null device that sends nothing to a speaker but keeps every voice a real device would
/// play (clip, volume, speed, place, paused or not) by the frame clock, so MixNull can render them
/// and tests can see what sounds. Audio sources keep their own playing state by the same clock, so
/// the game sees exactly the same state with or without sound.
class AudioDevice {
public:
    /// Opens the output on first use: the null device when headless, else SDL2_mixer (falling
    /// back to the null device, with a warning line, when that fails).
    static void EnsureOpen();
    /// Forces the null device (tests, automated play); closes a real device that is open.
    static void UseNullDevice();
    /// Closes the output; the next play opens it again.
    static void Close();
    /// Whether sounds go nowhere.
    static bool isNull();

    /// Starts a clip at a volume (0..1) and speed (1 normal), from an offset in seconds; looping
    /// when asked. Returns the voice, 0 when every channel is busy.
    static VoiceId Start(const AudioClip& clip, float volume, float pitch, bool loop, float offsetSeconds);
    /// Changes a voice's volume.
    static void SetVolume(VoiceId voice, float volume);
    /// Holds a voice where it is.
    static void Pause(VoiceId voice);
    /// Lets a held voice go on.
    static void Resume(VoiceId voice);
    /// Stops a voice (harmless when it has ended already).
    static void Stop(VoiceId voice);

    /// Loudness of the whole output, 0..1 (1 when opened); every voice is scaled by it.
    static float masterGain();
    /// Sets the loudness of the whole output (clamped to 0..1), on the real and the null device.
    static void SetMasterGain(float gain);

    /// Every start of a clip since the last ClearHistory (real and null device alike).
    static const std::vector<AudioPlayRecord>& History();
    /// Forgets the recorded starts.
    static void ClearHistory();
    /// Number of voices of the null device that still sound (looping, paused or not yet ended).
    static int ActiveNullVoices();
    /// Renders what the null device's voices play between the clock times `from` and `to`
    /// (unscaled seconds) as interleaved stereo floats at `rate` samples per second, master gain
    /// applied, added to `out` (which grows to hold the span). Ended voices are dropped afterwards.
    static void MixNull(double from, double to, int rate, std::vector<float>& out);
};

} // namespace engine
