/*
 * Owns the SDL video system, the window and the OpenGL context, opened in that order and closed in
 * reverse. Open tries the requested kind of context and then the other one, and hands the drawable
 * size to Screen. After that PumpEvents drains the queue once per call and sets the activity and
 * exposure flags, which their Take methods read and clear.
 */
#include "engine/platform/Platform.h"

#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"

#include <SDL2/SDL.h>

namespace engine {

namespace {

// Must run before SDL_CreateWindow, since SDL chooses the window's pixel format from these
// attributes. The reset drops what a previous attempt asked for.
void RequestContext(bool gles) {
    SDL_GL_ResetAttributes();
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK,
                        gles ? SDL_GL_CONTEXT_PROFILE_ES : SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, gles ? 0 : 3);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0); // frames are drawn off-screen with their own depth
}

} // namespace

Platform::~Platform() {
    Close();
}

Result<void> Platform::Open(const LaunchOptions& options, bool offscreen) {
    Close();
    offscreen_ = offscreen;
    // The driver is chosen when the video system starts, so the hint has to come first. The
    // override priority beats a driver named in the environment; the reset undoes an earlier
    // off-screen run.
    if (offscreen)
        SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
    else
        SDL_ResetHint(SDL_HINT_VIDEODRIVER);
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        return Result<void>::Fail(std::string("the video system cannot start (SDL: ") + SDL_GetError() + ")");
    }
    videoStarted_ = true;

    int w = options.width, h = options.height;
    // Both sides are needed: a width of 540 with a height of 0 takes the default for both.
    if (w <= 0 || h <= 0) {
        w = offscreen ? Screen::kDefaultWidth : 540;
        h = offscreen ? Screen::kDefaultHeight : 960;
    }
    Uint32 flags =
        SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI | (offscreen ? SDL_WINDOW_HIDDEN : SDL_WINDOW_RESIZABLE);
    std::string error;
    // The requested kind goes first. Each attempt makes its own window, because the window depends
    // on the attributes; if both fail, the error of the second is reported.
    for (bool gles : {options.openGLES, !options.openGLES}) {
        RequestContext(gles);
        window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w,
                                   h, flags);
        if (!window_) {
            error = std::string("the window cannot be opened (SDL: ") + SDL_GetError() + ")";
            continue;
        }
        context_ = SDL_GL_CreateContext(window_);
        if (context_) break;
        error = std::string("no ") + (gles ? "OpenGL ES 3.0" : "OpenGL 3.3 core") +
                " context (SDL: " + SDL_GetError() + ")";
        SDL_DestroyWindow(window_);
        window_ = nullptr;
    }
    if (!context_) {
        Close();
        return Result<void>::Fail(error);
    }
    SDL_GL_MakeCurrent(window_, context_);
    // Swaps wait for the display's vertical sync where there is one; the loop also sleeps to each
    // frame's time, for displays without it or faster than the frame rate (GameLoop::Run).
    vsync_ = !offscreen && SDL_GL_SetSwapInterval(1) == 0;
    UpdateScreenSize();
    return Result<void>::Ok();
}

// Clears each handle as it goes, so a repeated call finds nothing left to close. Open relies on
// this both to start afresh and to clean up after a failure.
void Platform::Close() {
    if (context_) SDL_GL_DeleteContext(context_);
    context_ = nullptr;
    if (window_) SDL_DestroyWindow(window_);
    window_ = nullptr;
    if (videoStarted_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    videoStarted_ = false;
}

void Platform::UpdateScreenSize() {
    if (!window_) return;
    int w = 0, h = 0;
    // Pixels, not window units: on a display scaled by 2, a 540x960 window gives 1080x1920.
    SDL_GL_GetDrawableSize(window_, &w, &h);
    Screen::SetSize(w, h);
}

bool Platform::PumpEvents() {
    bool keepGoing = true;
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        Input::HandleEvent(e);
        activity_ = true;
        if (e.type == SDL_QUIT) {
            Application::Quit();
            // The loop goes on, so events queued behind the quit still reach Input.
            keepGoing = false;
        } else if (e.type == SDL_WINDOWEVENT) {
            const auto what = e.window.event;
            if (what == SDL_WINDOWEVENT_SIZE_CHANGED || what == SDL_WINDOWEVENT_RESIZED) UpdateScreenSize();
            if (what == SDL_WINDOWEVENT_SIZE_CHANGED || what == SDL_WINDOWEVENT_RESIZED ||
                what == SDL_WINDOWEVENT_EXPOSED || what == SDL_WINDOWEVENT_SHOWN ||
                what == SDL_WINDOWEVENT_RESTORED)
                exposed_ = true;
        }
    }
    return keepGoing && !Application::quitRequested;
}

bool Platform::WaitForEvent(double seconds) {
    if (!videoStarted_ || seconds <= 0) return false;
    // The null event leaves the arrival in the queue for PumpEvents. The time is cut to whole
    // milliseconds, so 0.0667 s waits 66 ms and less than 1 ms only polls.
    return SDL_WaitEventTimeout(nullptr, static_cast<int>(seconds * 1000.0)) == 1;
}

void Platform::SwapBuffers() {
    if (window_ && !offscreen_) SDL_GL_SwapWindow(window_);
}

std::string Platform::videoDriver() const {
    const char* d = videoStarted_ ? SDL_GetCurrentVideoDriver() : nullptr;
    return d ? d : "";
}

} // namespace engine
