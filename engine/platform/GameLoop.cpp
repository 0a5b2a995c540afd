#include "engine/platform/GameLoop.h"

#include "engine/core/Runtime.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/ui/UIAtlas.h"

#include <chrono>
#include <cstdio>
#include <thread>

namespace engine {

GameLoop::GameLoop(LaunchOptions options) : options_(std::move(options)) {}

GameLoop::~GameLoop() {
    // A runtime that is gone is no longer current; only a live one still lists the renderer.
    if (renderer_ && runtime_ && Runtime::Current() == runtime_) runtime_->RemoveSystem(renderer_.get());
    renderer_.reset(); // while its context is still current
    platform_.Close();
}

Result<void> GameLoop::Open(Runtime& runtime) {
    runtime_ = &runtime;
    if (!options_.headless && !HasDisplay()) {
        std::puts("No display found: running headless.");
        options_.headless = true;
    }
    windowed_ = !options_.headless;
    Application::isHeadless = !windowed_;
    const bool draws = windowed_ || !options_.screenshotPath.empty() || options_.drawOffscreen;
    if (!draws) {
        if (options_.width > 0 && options_.height > 0)
            Screen::SetSize(options_.width, options_.height);
        else
            Screen::SetSize(Screen::kDefaultWidth, Screen::kDefaultHeight);
        return Result<void>::Ok();
    }
    // The UI's drawings are painted while the window and its graphics context open; the first
    // frame uploads them.
    UIAtlas::PaintAhead();
    if (auto opened = platform_.Open(options_, !windowed_); !opened) return opened;
    renderer_ = std::make_unique<Renderer>();
    if (auto started = renderer_->Initialize(); !started) {
        renderer_.reset();
        platform_.Close();
        return started;
    }
    runtime.AddSystem(renderer_.get());
    return Result<void>::Ok();
}

bool GameLoop::Frame(Runtime& runtime, float deltaTime) {
    if (platform_.isOpen() && !platform_.PumpEvents()) return false;
    const long long drawn = renderer_ ? renderer_->framesRendered() : 0;
    runtime.Step(deltaTime);
    // A frame that changed nothing is not drawn; the window keeps showing the last one unless it
    // has to be shown again (uncovered or resized).
    const bool exposed = platform_.TakeExposed();
    if (windowed_ && renderer_ && (renderer_->framesRendered() != drawn || exposed)) {
        renderer_->PresentToWindow(Screen::width(), Screen::height());
        platform_.SwapBuffers();
    }
    return !Application::quitRequested;
}

int GameLoop::Run(Runtime& runtime) {
    using Clock = std::chrono::steady_clock;
    const bool fixedStep = !windowed_ || !options_.screenshotPath.empty();
    auto last = Clock::now();
    auto deadline = last;
    for (long long frame = 0; options_.frames < 0 || frame < options_.frames; ++frame) {
        auto now = Clock::now();
        float dt = fixedStep || frame == 0 ? kFixedStep : std::chrono::duration<float>(now - last).count();
        last = now;
        if (frameTime_) dt = frameTime_(frame, dt);
        if (!Frame(runtime, dt)) break;
        const int rate =
            windowed_ ? pacer_.Next(std::chrono::duration<double>(Clock::now().time_since_epoch()).count(),
                                    platform_.TakeActivity(), renderer_ && renderer_->sceneChanged(),
                                    Application::targetFrameRate, Application::restingFrameRate)
                      : 0;
        if (rate > 0) {
            // Evenly spaced frames: sleep to the next one's time rather than spin. With vertical
            // sync the swap itself waits for the display, so wake a little early and leave it the
            // rest (waking late would miss a refresh and halve the frame rate). After a stall,
            // count again from now.
            const auto period =
                std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / rate));
            const auto early = platform_.vsync() ? std::chrono::milliseconds(2) : Clock::duration::zero();
            deadline += period;
            const auto after = Clock::now();
            if (deadline < after) {
                deadline = after;
            } else if (rate < Application::targetFrameRate) {
                // A screen left alone: the first event wakes it at once.
                if (platform_.WaitForEvent(std::chrono::duration<double>(deadline - after).count()))
                    deadline = Clock::now();
            } else if (after < deadline - early) {
                std::this_thread::sleep_until(deadline - early);
            }
        }
    }
    if (options_.screenshotPath.empty()) return 0;
    if (!renderer_) {
        std::fprintf(stderr, "highrise-brawl: no frame was drawn, so '%s' was not written\n",
                     options_.screenshotPath.c_str());
        return 1;
    }
    if (auto saved = renderer_->SaveScreenshot(options_.screenshotPath); !saved) {
        std::fprintf(stderr, "highrise-brawl: %s\n", saved.error().c_str());
        return 1;
    }
    return 0;
}

int RunGame(const LaunchOptions& options, Runtime& runtime) {
    GameLoop loop(options);
    if (auto opened = loop.Open(runtime); !opened) {
        std::fprintf(stderr, "highrise-brawl: %s\n", opened.error().c_str());
        return 1;
    }
    return loop.Run(runtime);
}

} // namespace engine
