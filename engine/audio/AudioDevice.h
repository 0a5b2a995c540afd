#pragma once

#include "engine/audio/AudioClip.h"

#include <cstdint>

namespace engine {

/// Handle of one sound playing on the device (0: none).
using VoiceId = std::uint64_t;

/// The sound output. Over SDL2_mixer when a device opens; otherwise (headless runs, tests, no sound
/// card) a null device that plays nothing. Audio sources keep their own playing state by the frame
/// clock either way, so the game sees exactly the same state with or without sound.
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
    /// when asked. Returns the voice, 0 on the null device or when every channel is busy.
    static VoiceId Start(const AudioClip& clip, float volume, float pitch, bool loop, float offsetSeconds);
    /// Changes a voice's volume.
    static void SetVolume(VoiceId voice, float volume);
    /// Holds a voice where it is.
    static void Pause(VoiceId voice);
    /// Lets a held voice go on.
    static void Resume(VoiceId voice);
    /// Stops a voice (harmless when it has ended already).
    static void Stop(VoiceId voice);
};

} // namespace engine
