#pragma once

#include "engine/core/Result.h"
#include "engine/platform/LaunchOptions.h"

#include <functional>
#include <string>

union SDL_Event;
struct SDL_Window;

namespace engine {

/// The SDL side of a run: a window (or an off-screen EGL surface) with an OpenGL context, and the
/// event queue.
class Platform {
public:
    /// Nothing open yet.
    Platform() = default;
    /// Closes what is open.
    ~Platform();
    Platform(const Platform&) = delete;
    Platform& operator=(const Platform&) = delete;

    /// Opens a visible, resizable window, or an off-screen surface through SDL's offscreen video
    /// driver, with an OpenGL 3.3 core context (falling back to OpenGL ES 3.0), and sets the Screen
    /// size to the drawable size. A failure says what could not start.
    Result<void> Open(const LaunchOptions& options, bool offscreen);
    /// Closes the context and the window.
    void Close();
    /// Handles the waiting events: each goes to Input; resizes update the Screen size;
    /// a quit request asks the game to quit. Returns false once the game should stop.
    bool PumpEvents();
    /// Shows the frame drawn to the window's framebuffer.
    void SwapBuffers();
    /// Waits up to `seconds` for an event to arrive (leaving it queued); whether one did.
    bool WaitForEvent(double seconds);
    /// Whether any event (a key, the pointer, a touch, the window) arrived since the last call; clears
    /// the flag.
    bool TakeActivity() {
        const bool activity = activity_;
        activity_ = false;
        return activity;
    }
    /// Whether the window was shown, uncovered or resized since the last call (so its picture must
    /// be shown again even when no new frame was drawn); clears the flag.
    bool TakeExposed() {
        const bool exposed = exposed_;
        exposed_ = false;
        return exposed;
    }

    /// Whether a context is open.
    bool isOpen() const { return context_ != nullptr; }
    /// Whether the surface is off-screen.
    bool isOffscreen() const { return offscreen_; }
    /// Whether the window's buffer swaps wait for the display's vertical sync (when it offers one).
    bool vsync() const { return vsync_; }
    /// The name of SDL's video driver in use ("x11", "wayland", "offscreen").
    std::string videoDriver() const;

private:
    void UpdateScreenSize();

    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
    bool offscreen_ = false;
    bool vsync_ = false;
    bool exposed_ = true;
    bool activity_ = false;
    bool videoStarted_ = false;
};

} // namespace engine
