#pragma once

#include <string>
#include <string_view>

namespace engine {

/// How the game was asked to run (filled from the command line).
struct LaunchOptions {
    /// No window and no sound device (also chosen when there is no display).
    bool headless = false;
    /// Stop after this many frames (-1: until the game quits).
    long long frames = -1;
    /// Write the last drawn frame to this PNG file at the end (empty: none). Headless runs then
    /// still draw, off-screen.
    std::string screenshotPath;
    /// Draw every frame off-screen even without a screenshot to write (a headless run that reads its
    /// frames back, such as the gallery).
    bool drawOffscreen = false;
    /// Size of the window, or of the headless screen, in pixels (0: the default).
    int width = 0;
    /// Height to go with width.
    int height = 0;
    /// Ask for an OpenGL ES 3.0 context instead of desktop OpenGL 3.3 core.
    bool openGLES = false;
    /// Title of the window.
    std::string title = "Highrise Brawl";
};

/// Reads a size written "WxH" (for instance "540x960"); false when it is not two positive numbers.
bool ParseSize(std::string_view text, int& width, int& height);

/// Whether an X11 or Wayland display is there to open a window on.
bool HasDisplay();

} // namespace engine
