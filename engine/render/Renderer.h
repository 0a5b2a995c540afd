#pragma once

#include "engine/core/Result.h"
#include "engine/core/Runtime.h"
#include "engine/render/DrawList2D.h"
#include "engine/render/UiDamage.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

/// Draws the frame with OpenGL (3.3 core or ES 3.0): every live camera in depth order (opaque
/// meshes, their overlay slots, then blended meshes, text, lines and particles back to front),
/// then the UI's DrawList2D on top. Frames are drawn into an off-screen, multisampled target at
/// Screen size, which the platform copies to the window and screenshots read back. A frame that
/// would show what the last one drawn showed (the same FrameFingerprint) is not drawn again: the
/// target keeps that picture. A frame whose scene is unchanged draws again only the rectangles in
/// which its UI differs from the last frame's. A headless run installs no renderer.
class Renderer : public System {
public:
    /// A renderer that draws nothing until Initialize.
    Renderer();
    /// Frees the GL objects (the context must still be current).
    ~Renderer() override;
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    /// Builds shaders, shapes and the frame target; needs a current GL context. On failure the
    /// message names what is wrong (for instance a shader and the compiler's complaint).
    Result<void> Initialize();
    /// Draws one frame unless it would show what the last frame drawn shows (the engine calls it
    /// after LateUpdate and the due destroys).
    void Render() override;

    /// What the UI draws over the scene: it replaces the contents every frame before Render
    /// (Clear, then add); the renderer draws it as it is. Exists with or without a renderer.
    static DrawList2D& ui();
    /// The renderer that is drawing (nullptr headless).
    static Renderer* Current();

    /// The last frame, 4 bytes per pixel, the top row first; false before the first frame.
    bool ReadPixels(std::vector<std::uint8_t>& rgba, int& width, int& height) const;
    /// Writes the last frame as a PNG file; a failure names the file.
    Result<void> SaveScreenshot(const std::string& path) const;
    /// Copies the last frame to the window's framebuffer of that size (scaled when it differs).
    void PresentToWindow(int windowWidth, int windowHeight) const;
    /// Frames drawn so far (frames that changed nothing are not drawn and not counted).
    long long framesRendered() const;
    /// Whether the last frame offered to draw showed the scene changed from the frame drawn before it
    /// (the UI aside): true when anything in it moved or changed its look.
    bool sceneChanged() const;
    /// The pixels the last frame drawn drew again: the whole frame when the scene changed, else the
    /// rectangles whose UI changed (UiDamage); the rest of the target kept its picture.
    const std::vector<PixelRect>& lastRedrawn() const;
    /// Whether the context is OpenGL ES.
    bool isOpenGLES() const;
    /// Whether meshes are drawn in batches (the default): one instanced draw per mesh and material,
    /// round shapes as detailed as their size on screen needs. Off, every mesh renderer's slot is
    /// drawn on its own at full detail in the order they came alive, the plain way the batched
    /// picture is checked against.
    void SetBatching(bool on);
    bool batching() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

/// Writes RGBA pixels (top row first) to a PNG file, alpha forced opaque; a failure names the file.
Result<void> WritePng(const std::string& path, int width, int height, const std::vector<std::uint8_t>& rgba);

} // namespace engine
