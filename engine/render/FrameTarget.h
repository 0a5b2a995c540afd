#pragma once

#include "engine/core/Result.h"

#include <cstdint>
#include <string>
#include <vector>

#include <epoxy/gl.h>

namespace engine {

/// The off-screen frame every camera draws into: multisampled colour and depth when samples are
/// asked for, resolved into a plain colour buffer that screenshots read and the window shows.
/// Needs the renderer's OpenGL context for everything but its accessors.
class FrameTarget {
public:
    /// Makes (or keeps) the buffers for a frame of w×h pixels; a failure says which size failed.
    Result<void> Ensure(int w, int h, int samples);
    /// Deletes the buffers.
    void Release();
    /// The framebuffer to draw into.
    GLuint drawFbo() const { return msaaFbo_ != 0 ? msaaFbo_ : resolveFbo_; }
    /// Resolves the multisampled frame into the plain one (nothing without multisampling).
    void Resolve() const;
    /// The resolved frame as RGBA8, rows top-down; false when there is no frame.
    bool ReadPixels(std::vector<std::uint8_t>& rgba, int& width, int& height) const;
    /// Copies the resolved frame to the window's framebuffer, scaled to its size.
    void Present(int windowWidth, int windowHeight) const;
    /// Width of the frame in pixels (0 before Ensure).
    int width() const { return width_; }
    /// Height of the frame in pixels (0 before Ensure).
    int height() const { return height_; }

private:
    int width_ = 0, height_ = 0;
    GLuint msaaFbo_ = 0, msaaColor_ = 0, msaaDepth_ = 0;
    GLuint resolveFbo_ = 0, resolveColor_ = 0, resolveDepth_ = 0;
};

} // namespace engine
