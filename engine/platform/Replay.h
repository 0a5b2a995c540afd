#pragma once

// A recorded run: what it started from (the header) and what came from outside while it ran (input
// events, frame times, clock jumps), frame by frame, as JSON lines. docs/REPLAYS.md describes the
// file.

#include "engine/core/PlayerPrefs.h"
#include "engine/core/Result.h"
#include "engine/input/Input.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace engine {

/// What a run started from.
struct ReplayHeader {
    /// The version of this file layout.
    static constexpr int kFormatVersion = 1;
    int formatVersion = kFormatVersion;
    /// The game's version.
    std::string gameVersion;
    /// `AssetsHash` of the data folder the run used.
    std::string assetsHash;
    /// The command-line options that shape the run, as given ("--chapter", "2", ...).
    std::vector<std::string> options;
    /// The seed of the random numbers.
    std::uint32_t seed = 0;
    /// The wall clock at the first frame (local, in DateTime's "12/1/2026 9:00:00 AM" form).
    std::string clockStart;
    /// The screen in pixels (taps are positions on it).
    int screenWidth = 0;
    int screenHeight = 0;
    /// Whether every frame lasted the fixed step (headless runs); otherwise each frame's time is recorded.
    bool fixedStep = true;
    /// Every stored setting at the start, ordered by key.
    std::vector<std::pair<std::string, PlayerPrefs::StoredValue>> save;
};

/// One thing that came from outside at a frame.
struct ReplayEntry {
    enum class Kind { Input, FrameTime, ClockJump, End };
    Kind kind = Kind::Input;
    /// The frame of the run (0 for the first) it belongs to.
    long long frame = 0;
    /// Input: the event, handed to the frame's input before it is applied.
    InputEvent input;
    /// FrameTime: the frame's unscaled time in seconds.
    float frameTime = 0;
    /// ClockJump: seconds the wall clock jumped forward at that frame.
    double clockSeconds = 0;
    /// End: the stored settings when the run ended.
    std::vector<std::pair<std::string, PlayerPrefs::StoredValue>> save;
};

/// A whole replay file.
struct Replay {
    ReplayHeader header;
    /// In frame order.
    std::vector<ReplayEntry> entries;
    /// The end entry, when the file has one (a run that was killed has none).
    const ReplayEntry* End() const;
};

/// The header as its JSON line (no newline).
std::string ReplayHeaderLine(const ReplayHeader& header);
/// An entry as its JSON line (no newline).
std::string ReplayEntryLine(const ReplayEntry& entry);
/// Reads a replay file's text; on failure the message names the line and what is wrong.
Result<Replay> ParseReplay(const std::string& text);
/// Reads a replay file; on failure the message names the file, the line and what is wrong.
Result<Replay> ReadReplay(const std::string& path);

/// A fingerprint of every file under `folder` (their paths relative to it and their bytes), as 16
/// hex digits; two folders with the same data files give the same text.
std::string AssetsHash(const std::string& folder);

/// The first difference between two sets of stored settings, as one sentence ("" when equal).
std::string FirstSaveDifference(const std::vector<std::pair<std::string, PlayerPrefs::StoredValue>>& expected,
                                const std::vector<std::pair<std::string, PlayerPrefs::StoredValue>>& actual);

} // namespace engine
