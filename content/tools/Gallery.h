#pragma once

// The gallery: every screen of the game drawn off-screen and written as PNG files, for reviews of
// the look, the README and the rendering tests. Each shot starts the game afresh (empty progress,
// the same seed) and plays or taps its way to one screen, as a player would.

#include "engine/core/Result.h"
#include "engine/core/Types.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace engine {
class GameLoop;
class Runtime;
} // namespace engine

namespace content {

/// Drives a freshly started game to a screen: frames, taps by element name, waits with a limit.
class GalleryDirector {
public:
    GalleryDirector(engine::Runtime& runtime, engine::GameLoop& loop) : runtime_(runtime), loop_(loop) {}

    /// Plays frames of the fixed step.
    void Frames(int count);
    /// Plays that many seconds of frames.
    void Run(float seconds);
    /// Plays until `done` holds (false, with `error` set to `what`, after `maxSeconds` of game time).
    bool Until(const std::function<bool()>& done, float maxSeconds, const std::string& what);
    /// Presses and releases the pointer on the middle of a shown element found by name.
    bool Tap(const std::string& name);
    /// Presses and releases Escape (a phone's back key), as the player would.
    void PressBack();

    /// Empty progress, the same seed, then the loading scene (which opens the menu).
    bool FreshStart(bool dailyCollected = true);
    /// The menu's home page, settled (today's daily reward already collected unless asked).
    bool Menu(bool dailyCollected = true);
    /// A level of the first chapter with its start panel up.
    bool LevelStart();
    /// A level under way: the start panel tapped.
    bool Fighting();
    /// A floor's fight in progress, an enemy close to the fighter.
    bool CloseFight();
    /// The move offer between two floors.
    bool MoveOffer();
    /// The end-of-level panel, with every offer answered with its first card; the fighter is first
    /// brought down to its last point of health when `lose` is set.
    bool LevelEnd(bool lose);

    /// Stored progress written after the fresh start wipes it (for pages that need some to open).
    std::function<void()> progress;
    /// What went wrong, for the message.
    std::string error;

private:
    engine::Runtime& runtime_;
    engine::GameLoop& loop_;
};

/// One screen of the gallery: its file name (without ".png") and how to reach it from a fresh start.
struct GalleryShot {
    const char* name;
    std::function<bool(GalleryDirector&)> reach;
};

/// Every shot, in order. One line adds one.
const std::vector<GalleryShot>& GalleryShots();

/// A frame the gallery wrote.
struct GalleryPicture {
    std::string name;
    std::string path;
    int width = 0, height = 0;
    std::vector<std::uint8_t> rgba; // top row first
};

/// The share (0 to 1) of the picture's pixels taken by its most common colour (channels rounded
/// to 32 levels, so a flat gradient counts as one colour).
float DominantColourShare(const GalleryPicture& picture);

/// Shoots every shot into `folder` (made when missing). `onShot` sees each picture while its scene
/// is still live. A failure names the shot when a screen cannot be reached or written.
engine::Result<void> ShootGallery(engine::Runtime& runtime, engine::GameLoop& loop, const std::string& folder,
                                  const std::function<void(const GalleryPicture&)>& onShot = {});

} // namespace content
