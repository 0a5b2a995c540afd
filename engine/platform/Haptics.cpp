/*
 * Opens the first haptic device that can rumble, on first use, and plays pulses on it while
 * keeping a record of them. One static state holds the mode, the device and the record. Pulse and
 * isNull go through EnsureOpen, which acts only while the mode is Unopened; Close returns to that
 * mode but keeps the record.
 */
#include "engine/platform/Haptics.h"

#include "engine/core/Debug.h"
#include "engine/core/Time.h"

#include <SDL.h>

#include <algorithm>

namespace engine {

namespace {

enum class Mode { Unopened, Null, Rumble };

struct HapticState {
    Mode mode = Mode::Unopened;
    SDL_Haptic* device = nullptr;
    std::vector<HapticPulse> recorded;
};

HapticState& H() {
    static HapticState h;
    return h;
}

void EnsureOpen() {
    HapticState& h = H();
    if (h.mode != Mode::Unopened) return;
    // Set before trying, so that a failed search is not repeated on each pulse; only Close allows
    // another try.
    h.mode = Mode::Null;
    if (Application::isHeadless) return;
    if (SDL_InitSubSystem(SDL_INIT_HAPTIC) != 0) return;
    for (int i = 0; i < SDL_NumHaptics(); ++i) {
        SDL_Haptic* dev = SDL_HapticOpen(i);
        if (!dev) continue;
        if (SDL_HapticRumbleSupported(dev) == SDL_TRUE && SDL_HapticRumbleInit(dev) == 0) {
            h.device = dev;
            h.mode = Mode::Rumble;
            return;
        }
        SDL_HapticClose(dev);
    }
    SDL_QuitSubSystem(SDL_INIT_HAPTIC);
}

} // namespace

void Haptics::Pulse(float strength, int milliseconds) {
    EnsureOpen();
    HapticState& h = H();
    const float s = std::clamp(strength, 0.0f, 1.0f);
    const int ms = std::max(0, milliseconds);
    // Bounds the record in long runs: at 100000 pulses the oldest 50000 go in one move, which
    // keeps the costly shift rare.
    if (h.recorded.size() >= 100000) h.recorded.erase(h.recorded.begin(), h.recorded.begin() + 50000);
    h.recorded.push_back(HapticPulse{s, ms, Time::unscaledTimeAsDouble()});
    if (h.mode == Mode::Rumble && SDL_HapticRumblePlay(h.device, s, static_cast<Uint32>(ms)) != 0)
        Debug::LogWarning(std::string("Haptics: the vibration failed (") + SDL_GetError() + ")");
}

void Haptics::UseNullDevice() {
    Close();
    // Null rather than the Unopened left by Close, or the next pulse would look for a device.
    H().mode = Mode::Null;
}

void Haptics::Close() {
    HapticState& h = H();
    if (h.device) {
        SDL_HapticClose(h.device);
        SDL_QuitSubSystem(SDL_INIT_HAPTIC);
    }
    h.device = nullptr;
    h.mode = Mode::Unopened;
}

bool Haptics::isNull() {
    EnsureOpen();
    return H().mode != Mode::Rumble;
}

const std::vector<HapticPulse>& Haptics::Recorded() {
    return H().recorded;
}

void Haptics::ClearRecorded() {
    H().recorded.clear();
}

} // namespace engine
