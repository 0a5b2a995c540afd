#pragma once

#include <vector>

namespace engine {

/// One vibration asked of the device.
struct HapticPulse {
    /// Strength, 0..1.
    float strength = 0;
    /// Length in milliseconds.
    int milliseconds = 0;
    /// Unscaled clock (seconds) when it was asked for.
    double time = 0;
};

/// The device's vibration: SDL's haptics (rumble) where a device has them, otherwise a null device
/// that only records the pulses (headless runs, tests, desktops without a rumble device).
class Haptics {
public:
    /// Vibrates once (strength clamped to 0..1). Every pulse is recorded, whatever the device.
    static void Pulse(float strength, int milliseconds);
    /// Forces the null device (tests, automated play); closes a real device that is open.
    static void UseNullDevice();
    /// Closes the device; the next pulse opens it again.
    static void Close();
    /// Whether pulses go nowhere but the record.
    static bool isNull();
    /// Pulses asked for since the last ClearRecorded.
    static const std::vector<HapticPulse>& Recorded();
    /// Forgets the recorded pulses.
    static void ClearRecorded();
};

} // namespace engine
