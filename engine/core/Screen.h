#pragma once

namespace engine {

/// Size of the drawable area in pixels: the window's drawable (resized with it), or the size a
/// headless run pretends to have (1080×1920 unless the command line gives one).
class Screen {
public:
    /// Width of the drawable area in pixels.
    static int width() { return width_; }
    /// Height of the drawable area in pixels.
    static int height() { return height_; }
    /// Width divided by height.
    static float aspect() {
        return height_ > 0 ? static_cast<float>(width_) / static_cast<float>(height_) : 1.0f;
    }
    /// Sets the size (the platform calls this when the window opens or is resized).
    static void SetSize(int w, int h) {
        width_ = w > 0 ? w : 1;
        height_ = h > 0 ? h : 1;
    }

    /// The size a headless run uses when nothing else is asked for.
    static constexpr int kDefaultWidth = 1080;
    /// The size a headless run uses when nothing else is asked for.
    static constexpr int kDefaultHeight = 1920;

private:
    static inline int width_ = kDefaultWidth;
    static inline int height_ = kDefaultHeight;
};

} // namespace engine
