#pragma once

#include "engine/core/Result.h"

#include <epoxy/gl.h>

namespace engine {

/// The UI drawn on its own, over nothing: a texture of the frame's size holding the UI's colours
/// premultiplied by their cover (the UI's usual blending into a clear target gives exactly that).
/// Laid over a scene with (one, one minus its alpha) it gives the picture the UI drawn straight over
/// that scene gives, so a frame whose scene moves under an unchanged UI draws the UI as one quad.
/// Needs the renderer's OpenGL context for everything but its accessors.
class UiLayer {
public:
    /// Makes (or keeps) the layer for a frame of w×h pixels; true when it was made anew (what it
    /// held is gone), false when kept. A failure says which size failed.
    Result<bool> Ensure(int w, int h);
    /// Deletes the texture and its framebuffer.
    void Release();
    /// The framebuffer the UI is drawn into.
    GLuint fbo() const { return fbo_; }
    /// The layer's texture (sampled at pixel centres, without filtering).
    GLuint texture() const { return texture_; }

private:
    int width_ = 0, height_ = 0;
    GLuint fbo_ = 0, texture_ = 0;
};

} // namespace engine
