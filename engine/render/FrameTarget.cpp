/*
 * Owns the off-screen framebuffers and moves a finished frame to the window, to memory or to a
 * PNG. Ensure comes first and creates the buffers; drawing goes to the multisampled framebuffer if
 * there is one, else straight to the plain one. Resolve must follow the drawing, because
 * ReadPixels and Present look only at the plain framebuffer. A name of 0 means a buffer does not
 * exist, and the methods use that to choose their path.
 */
#include "engine/render/FrameTarget.h"

#include "engine/render/Renderer.h"

#include <algorithm>
#include <cstddef>

#include <stb_image_write.h>

namespace engine {

void FrameTarget::Release() {
    GLuint fbos[] = {msaaFbo_, resolveFbo_};
    GLuint rbs[] = {msaaColor_, msaaDepth_, resolveColor_, resolveDepth_};
    // OpenGL ignores the name 0 when deleting, so this also works on a target that was never made
    // or only half made.
    glDeleteFramebuffers(2, fbos);
    glDeleteRenderbuffers(4, rbs);
    msaaFbo_ = resolveFbo_ = msaaColor_ = msaaDepth_ = resolveColor_ = resolveDepth_ = 0;
    width_ = height_ = 0;
}

Result<void> FrameTarget::Ensure(int w, int h, int samples) {
    // Cheap to call every frame: an unchanged size keeps the existing buffers.
    if (w == width_ && h == height_ && resolveFbo_ != 0) return Result<void>::Ok();
    Release();
    // Takes the names by reference, so they reach the members even if a later step fails and
    // Release can then delete them.
    auto makeBuffers = [&](GLuint& fbo, GLuint& color, GLuint& depth, int s) {
        glGenFramebuffers(1, &fbo);
        glBindFramebuffer(GL_FRAMEBUFFER, fbo);
        glGenRenderbuffers(1, &color);
        glBindRenderbuffer(GL_RENDERBUFFER, color);
        // A count of 0 samples means ordinary storage, so one helper serves both framebuffers.
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, s, GL_RGBA8, w, h);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, color);
        glGenRenderbuffers(1, &depth);
        glBindRenderbuffer(GL_RENDERBUFFER, depth);
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, s, GL_DEPTH24_STENCIL8, w, h);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, depth);
        return glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    };
    // The plain framebuffer has its own depth buffer because it is the drawing target when samples
    // is 0 or 1.
    bool ok = makeBuffers(resolveFbo_, resolveColor_, resolveDepth_, 0);
    if (ok && samples > 1) ok = makeBuffers(msaaFbo_, msaaColor_, msaaDepth_, samples);
    if (!ok) {
        Release();
        return Result<void>::Fail("the frame target of " + std::to_string(w) + "x" + std::to_string(h) +
                                  " pixels cannot be created");
    }
    // Recorded only after success; a failed attempt leaves 0 x 0, so the next call tries again.
    width_ = w;
    height_ = h;
    return Result<void>::Ok();
}

void FrameTarget::Resolve() const {
    if (msaaFbo_ == 0) return;
    glBindFramebuffer(GL_READ_FRAMEBUFFER, msaaFbo_);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, resolveFbo_);
    // Source and destination rectangles are equal, as a multisample resolve requires. Depth is not
    // copied, since nothing here reads it afterwards.
    glBlitFramebuffer(0, 0, width_, height_, 0, 0, width_, height_, GL_COLOR_BUFFER_BIT, GL_NEAREST);
}

bool FrameTarget::ReadPixels(std::vector<std::uint8_t>& rgba, int& width, int& height) const {
    if (resolveFbo_ == 0) return false;
    width = width_;
    height = height_;
    std::vector<std::uint8_t> raw(static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, resolveFbo_);
    // Rows must arrive without padding, because raw is sized for exactly width x 4 bytes per row.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, raw.data());
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    // GL rows run bottom to top; images run top to bottom.
    rgba.resize(raw.size());
    const size_t row = static_cast<size_t>(width) * 4;
    // With a height of 3, image row 0 comes from GL row 2 and image row 2 from GL row 0.
    for (int y = 0; y < height; ++y)
        std::copy_n(raw.data() + static_cast<size_t>(height - 1 - y) * row, row,
                    rgba.data() + static_cast<size_t>(y) * row);
    return true;
}

void FrameTarget::Present(int windowWidth, int windowHeight) const {
    if (resolveFbo_ == 0) return;
    glBindFramebuffer(GL_READ_FRAMEBUFFER, resolveFbo_);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    bool same = windowWidth == width_ && windowHeight == height_;
    // Copies pixel for pixel when the sizes match and blends neighbouring pixels only when the
    // frame has to be scaled.
    glBlitFramebuffer(0, 0, width_, height_, 0, 0, windowWidth, windowHeight, GL_COLOR_BUFFER_BIT,
                      same ? GL_NEAREST : GL_LINEAR);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

Result<void> WritePng(const std::string& path, int width, int height, const std::vector<std::uint8_t>& rgba) {
    if (width <= 0 || height <= 0 ||
        rgba.size() < static_cast<size_t>(width) * static_cast<size_t>(height) * 4)
        return Result<void>::Fail("no pixels to write to '" + path + "'");
    std::vector<std::uint8_t> opaque(rgba.begin(),
                                     rgba.begin() + static_cast<std::ptrdiff_t>(width) * height * 4);
    // Blending can leave any alpha in the frame, which would show as holes in the PNG, so a copy
    // is made opaque and the caller's pixels stay untouched.
    for (size_t i = 3; i < opaque.size(); i += 4)
        opaque[i] = 255;
    if (!stbi_write_png(path.c_str(), width, height, 4, opaque.data(), width * 4))
        return Result<void>::Fail("the screenshot cannot be written to '" + path + "'");
    return Result<void>::Ok();
}

} // namespace engine
