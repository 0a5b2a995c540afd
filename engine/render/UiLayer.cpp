/*
 * Owns one colour texture and the framebuffer that draws into it, and remakes both only when the
 * asked size changes. Ensure has to succeed before the handles are used: they are 0 until then and
 * again after Release.
 */
#include "engine/render/UiLayer.h"

#include <string>

namespace engine {

void UiLayer::Release() {
    glDeleteFramebuffers(1, &fbo_);
    glDeleteTextures(1, &texture_);
    // GL ignores the name 0 when deleting, so releasing twice, or before anything was made, does
    // no harm.
    fbo_ = texture_ = 0;
    width_ = height_ = 0;
}

Result<bool> UiLayer::Ensure(int w, int h) {
    if (w == width_ && h == height_ && fbo_ != 0) return Result<bool>::Ok(false);
    Release();
    glGenTextures(1, &texture_);
    glBindTexture(GL_TEXTURE_2D, texture_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    // The texture has only level 0; GL's default minifying filter expects mipmaps and would leave
    // it incomplete.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glGenFramebuffers(1, &fbo_);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture_, 0);
    const bool ok = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glBindTexture(GL_TEXTURE_2D, 0);
    if (!ok) {
        Release();
        return Result<bool>::Fail("the UI layer of " + std::to_string(w) + "x" + std::to_string(h) +
                                  " pixels cannot be created");
    }
    // The size is recorded only on success, so a failed Ensure is tried afresh next time.
    width_ = w;
    height_ = h;
    return Result<bool>::Ok(true);
}

} // namespace engine
