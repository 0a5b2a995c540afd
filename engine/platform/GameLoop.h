#pragma once

#include "engine/core/Result.h"
#include "engine/platform/FramePacer.h"
#include "engine/platform/LaunchOptions.h"
#include "engine/platform/Platform.h"
#include "engine/render/Renderer.h"

#include <functional>
#include <memory>
#include <string>

namespace engine {

class Runtime;

/// Runs the frames of a game: with a window, a renderer and real elapsed time, paced by a
/// FramePacer (a still screen left alone runs slower); or headless with
/// a fixed 1/60 s step and no renderer, except that a requested screenshot is still drawn
/// off-screen. Runs that write a screenshot always use the fixed step, so a capture is the same
/// with or without a display.
class GameLoop {
public:
    /// Remembers the options.
    explicit GameLoop(LaunchOptions options);
    /// Removes the renderer from the engine and closes the window.
    ~GameLoop();
    GameLoop(const GameLoop&) = delete;
    GameLoop& operator=(const GameLoop&) = delete;

    /// Chooses and opens the back end, sets Application::isHeadless and the Screen size, and hooks
    /// the renderer into the engine. Call before the first scene is built. A failure says why.
    Result<void> Open(Runtime& runtime);
    /// Runs frames until the game quits, the window closes or the frame count is reached, then
    /// writes the screenshot if one was asked for. Returns the process exit status.
    int Run(Runtime& runtime);
    /// Runs one frame of the given length (and, windowed, shows it when it was drawn or the window
    /// was exposed); false once the game should stop.
    bool Frame(Runtime& runtime, float deltaTime);

    /// Decides the time of each frame from its index (0 for the first) and the time the loop
    /// measured (recording and playing back runs); an empty hook keeps the measured time.
    void SetFrameTime(std::function<float(long long frame, float measured)> frameTime) {
        frameTime_ = std::move(frameTime);
    }

    /// Whether a window is shown.
    bool windowed() const { return windowed_; }
    /// The renderer (nullptr when nothing is drawn).
    Renderer* renderer() const { return renderer_.get(); }
    /// The SDL side (closed when nothing is drawn).
    Platform& platform() { return platform_; }
    /// Length of every frame when the step is fixed.
    static constexpr float kFixedStep = 1.0f / 60.0f;

private:
    LaunchOptions options_;
    Platform platform_;
    std::unique_ptr<Renderer> renderer_;
    Runtime* runtime_ = nullptr;
    bool windowed_ = false;
    std::function<float(long long, float)> frameTime_;
    FramePacer pacer_;
};

/// Opens the loop and runs it; errors go to standard error. Returns the process exit status.
int RunGame(const LaunchOptions& options, Runtime& runtime);

} // namespace engine
