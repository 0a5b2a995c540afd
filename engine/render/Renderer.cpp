/*
 * Draws a frame into an off-screen target and redraws as little of it as it can. Render compares
 * the scene and the UI with those last drawn, picks the rectangles to redo, and inside each one
 * runs the cameras by depth and then puts the UI on top. For each camera, SetView stores the
 * matrices and vectors that the drawing helpers read; opaque surfaces come next, then the sky when
 * batching, then blended drawables from far to near. The helpers share OpenGL's global state, so
 * BeginSurfaces, BeginSprites and BeginOverlay must set it up again whenever the kind of drawing
 * changes. Initialize has to succeed before Render does anything, and the OpenGL context must be
 * current for both and for the destructor.
 */
#include "engine/render/Renderer.h"

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/FontAtlas.h"
#include "engine/render/FrameFingerprint.h"
#include "engine/render/FrameTarget.h"
#include "engine/render/GLProgram.h"
#include "engine/render/GpuCache.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderList.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Shaders.h"
#include "engine/render/TextLabel3D.h"
#include "engine/render/UiDamage.h"
#include "engine/render/UiLayer.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdlib>
#include <map>
#include <numbers>
#include <unordered_map>

#include <epoxy/gl.h>
#include <glm/gtc/matrix_inverse.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

namespace engine {

namespace {

// Not owned: set by a successful Initialize and cleared by that renderer's destructor.
Renderer* g_current = nullptr;

/// Corner of a world-space sprite (particles, lines, text).
struct SpriteVertex {
    Vector3 position;
    Vector2 uv;
    Color color;
};
// The vectors are uploaded as raw bytes with sizeof as the stride, so padding would shift what the
// shaders read. Here 3 + 2 + 4 floats make 9.
static_assert(sizeof(SpriteVertex) == 9 * sizeof(float), "sprite vertices are packed");
static_assert(sizeof(Vertex2D) == 8 * sizeof(float), "UI vertices are packed");
static_assert(sizeof(Vertex3D) == 8 * sizeof(float), "mesh vertices are packed");

Vector3 Rgb(const Color& c) {
    return Vector3(c.r, c.g, c.b);
}

// Kinds of surface program: lit, unlit, rim glow and glow sweep, each without a texture and with one.
constexpr int kSurfaceKinds = 8;

// SetBlend maps each value to a blend function and to whether depth is written.
enum class Blend { Opaque, Alpha, Additive };

// What the copies of one draw call share.
struct SurfaceDraw {
    // Compared by address: copies share a draw only when they use the very same mesh object.
    const GpuMesh* mesh = nullptr;
    // 0 lit, 1 unlit, 2 rim glow, 3 glow sweep, as chosen in MakeSurface; it is also part of the
    // program's index.
    int mode = 0;
    GLuint texture = 0;
    bool hasTexture = false;
    Blend blend = Blend::Opaque;
    Vector4 fresnelColor{0, 0, 0, 0};
    Vector2 fresnel{0, 0};
    Vector4 glowBound{0, 0, 0, 0};
    Vector2 glowOffset{0, 0};
    // Compares every field. A value sent as a uniform per draw has to be a field here, or copies
    // that differ in it would be merged and drawn with the first one's value.
    bool operator==(const SurfaceDraw&) const = default;
};

// One instanced draw call: the shared values once, and one entry per copy.
struct SurfaceBatch {
    SurfaceDraw draw;
    std::vector<SurfaceInstance> instances;
};

} // namespace

struct Renderer::Impl {
    // Guards Render and Release, and goes back to false in Release so that a second call does
    // nothing.
    bool initialized = false;
    bool gles = false;
    int samples = 0;
    // Counts frames really drawn, not calls to Render. Zero means the target holds no picture yet,
    // which forces a full redraw.
    long long frames = 0;
    // One latch for failures of the target, the UI layer and OpenGL itself: after the first
    // message the rest stay quiet, or the log would get one per frame.
    bool reportedGlError = false;
    // The fingerprint of the frame last drawn: a frame that would show the same is not drawn again.
    FrameFingerprint drawnFingerprint;
    // Tells whether the last comparison found another scene; a change in the UI alone leaves it
    // false.
    bool sceneChanged = false;
    // The UI of the frame last drawn and of the one being drawn: over an unchanged scene, only the
    // pixels where they differ are drawn again.
    UiTriangles drawnUi, nextUi;
    // Left as it was by calls to Render that draw nothing.
    std::vector<PixelRect> lastRedrawn;
    // Without multisampling, the UI is drawn into a layer of its own and laid over the scene: a
    // frame whose scene moves under an unchanged UI draws the UI as one quad.
    UiLayer uiLayer;
    bool uiLayerHolds = false; // the layer holds the UI last drawn
    // Screens' worth of UI drawing (its overdraw) from which laying the layer over a moving scene is
    // cheaper than drawing the UI straight.
    static constexpr double kLayerOverdraw = 1.5;
    // Reused for each run of UI triangles, so its storage is allocated once and grows as needed.
    std::vector<Vertex2D> uiScratch;

    // Surfaces: one program per kind of shading, textured or not, for the batched draws, and the
    // general one (the kind chosen per draw) for drawing each mesh on its own.
    GLProgram surfaceKinds[kSurfaceKinds], surface, sprite, overlay, uiCover;
    // Built and failed are kept apart because neither being set means "not tried yet"; a program
    // that failed is not compiled again at every draw.
    bool surfaceKindBuilt[kSurfaceKinds] = {}, surfaceKindFailed[kSurfaceKinds] = {}, surfaceFailed = false;
    std::string header;
    bool batching = true;
    GLuint spriteVao = 0, spriteVbo = 0, overlayVao = 0, overlayVbo = 0;
    GpuCache cache;
    FrameTarget target;

    // Per-camera state.
    glm::mat4 view{1.0f}, viewProjection{1.0f}, cameraProjection{1.0f};
    // World-space vectors taken from the view by SetView; depths, sprite corners and line ribbons
    // are all computed from them.
    Vector3 cameraPosition{0, 0, 0}, cameraRight{1, 0, 0}, cameraUp{0, 1, 0}, cameraForward{0, 0, 1};
    bool orthographic = false;

    // Filled by PushQuad and emptied by FlushSprites, so it holds one drawable's triangles at a
    // time.
    std::vector<SpriteVertex> spriteScratch;
    std::vector<SurfaceBatch> opaqueBatches; // kept between frames for their storage
    std::vector<SurfaceBatch> runBatches;
    // The surface program whose uniforms are already set for this camera. It goes stale when the
    // camera changes or a sprite or overlay program is used, which is why BeginSurfaces resets it.
    const GLProgram* surfaceInUse = nullptr;

    ~Impl() { Release(); }

    // Called by the destructor and after a failed start. Its OpenGL calls need the context that
    // made the objects.
    void Release() {
        if (!initialized) return;
        cache.Release();
        glDeleteVertexArrays(1, &spriteVao);
        glDeleteBuffers(1, &spriteVbo);
        glDeleteVertexArrays(1, &overlayVao);
        glDeleteBuffers(1, &overlayVbo);
        target.Release();
        uiLayer.Release();
        initialized = false;
    }

    // ---- Resources -------------------------------------------------------------------------

    Result<void> Initialize() {
        gles = !epoxy_is_desktop_gl();
        header = ShaderHeader(gles);
        // The plain lit program is built at once, so a driver that cannot compile the surface
        // shaders fails at start; the other kinds wait for their first use.
        if (auto built = BuildSurfaceKind(0, false); !built) return built;
        if (auto built = sprite.Build("sprite", header, shaders::kSpriteVertex, shaders::kSpriteFragment);
            !built)
            return built;
        if (auto built = overlay.Build("overlay", header, shaders::kOverlayVertex, shaders::kOverlayFragment);
            !built)
            return built;
        if (auto built =
                uiCover.Build("UI cover", header, shaders::kOverlayVertex, shaders::kUiCoverFragment);
            !built)
            return built;
        GLint maxSamples = 0;
        glGetIntegerv(GL_MAX_SAMPLES, &maxSamples);
        // At most four samples per pixel, fewer when the driver's limit is lower.
        samples = std::min(4, static_cast<int>(maxSamples));
        // Software rasterisers pay for every sample: smooth edges there cost a playable frame rate.
        // HB_MSAA=N picks the sample count by hand (0 or 1: none).
        const char* rendererName = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
        // glGetString can return null, and a std::string must not be built from that.
        const std::string glRenderer = rendererName ? rendererName : "";
        if (glRenderer.find("llvmpipe") != std::string::npos ||
            glRenderer.find("softpipe") != std::string::npos)
            samples = 0;
        // Comes last, so it overrides the choice for software rasterisers too. It is clamped to
        // the driver's limit, and text that is not a number reads as 0.
        if (const char* env = std::getenv("HB_MSAA"); env && *env)
            samples = std::clamp(std::atoi(env), 0, static_cast<int>(maxSamples));
        MakeStreamVao(spriteVao, spriteVbo, 3, sizeof(SpriteVertex));
        MakeStreamVao(overlayVao, overlayVbo, 2, sizeof(Vertex2D));
        cache.Initialize();
        // Set before the target is made: if that fails, Release still frees everything created
        // above.
        initialized = true;
        return target.Ensure(Screen::width(), Screen::height(), samples);
    }

    // ---- Drawing ---------------------------------------------------------------------------

    static void SetBlend(Blend b) {
        // Blended kinds leave depth writing off, so they are hidden by opaque surfaces but do not
        // hide each other. Code that clears depth afterwards has to turn writing on again.
        switch (b) {
        case Blend::Opaque:
            glDisable(GL_BLEND);
            glDepthMask(GL_TRUE);
            break;
        case Blend::Alpha:
            glEnable(GL_BLEND);
            // Alpha gets its own factors so that it adds up as cover: 0.5 drawn over 0.5 gives 0.5
            // + 0.5 * 0.5 = 0.75. The UI layer relies on the same sums.
            glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
            glDepthMask(GL_FALSE);
            break;
        case Blend::Additive:
            glEnable(GL_BLEND);
            // Adds light to the colour and leaves the target's alpha untouched.
            glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
            glDepthMask(GL_FALSE);
            break;
        }
    }

    static Blend BlendOf(const Material& m) {
        // Asked first, so a material that is both additive and blended is added.
        if (m.IsAdditive()) return Blend::Additive;
        return m.IsBlended() ? Blend::Alpha : Blend::Opaque;
    }

    // The program of one kind of shading, with or without a texture, built on first use.
    GLProgram* SurfaceProgram(int mode, bool textured) {
        // Without batching a single program serves every kind, and DrawBatch sets the mode and
        // texture switch as uniforms.
        if (!batching) {
            if (surface.id() == 0 && !surfaceFailed) {
                if (auto built =
                        surface.Build("surface", header, shaders::kSurfaceVertex, shaders::kSurfaceFragment);
                    !built) {
                    surfaceFailed = true;
                    Debug::LogError("The renderer cannot draw surfaces: " + built.error());
                }
            }
            return surfaceFailed ? nullptr : &surface;
        }
        // Two programs per mode, the textured one second: mode 2 with a texture is 5, and modes 0
        // to 3 fill the eight places.
        const int kind = mode * 2 + (textured ? 1 : 0);
        if (!surfaceKindBuilt[kind] && !surfaceKindFailed[kind]) {
            if (auto built = BuildSurfaceKind(mode, textured); !built)
                Debug::LogError("The renderer cannot draw surfaces: " + built.error());
        }
        // Null after a failed build; DrawBatch then skips the draw, and the error has been logged
        // once.
        return surfaceKindBuilt[kind] ? &surfaceKinds[kind] : nullptr;
    }

    // Compiles the shared surface source with the mode and texture choice fixed by defines, so the
    // shader does not have to choose while drawing. Records the outcome for SurfaceProgram.
    Result<void> BuildSurfaceKind(int mode, bool textured) {
        const int kind = mode * 2 + (textured ? 1 : 0);
        const std::string withMode = header + "#define SURFACE_MODE " + std::to_string(mode) +
                                     "\n#define SURFACE_TEXTURED " + (textured ? "1" : "0") + "\n";
        auto built =
            surfaceKinds[kind].Build("surface", withMode, shaders::kSurfaceVertex, shaders::kSurfaceFragment);
        surfaceKindBuilt[kind] = built.ok();
        surfaceKindFailed[kind] = !built.ok();
        return built;
    }

    // Makes a surface program current with the camera's and the light's values.
    void UseSurfaces(GLProgram& p) {
        // Values that are the same for the whole camera are sent once per change of program,
        // however many batches follow.
        if (surfaceInUse == &p) return;
        surfaceInUse = &p;
        p.Use();
        glUniformMatrix4fv(p.Uniform("uViewProjection"), 1, GL_FALSE, glm::value_ptr(viewProjection));
        glUniform3fv(p.Uniform("uCameraPosition"), 1, glm::value_ptr(cameraPosition));
        Vector3 l = RenderSettings::lightDirection;
        // Normalising a zero vector would give NaN and spoil the lighting, so a direction that is
        // almost zero becomes straight down.
        l = glm::length(l) < 1e-6f ? Vector3(0, -1, 0) : glm::normalize(l);
        glUniform3fv(p.Uniform("uLightDirection"), 1, glm::value_ptr(l));
        Vector3 lc = Rgb(RenderSettings::lightColor) * RenderSettings::lightIntensity;
        glUniform3fv(p.Uniform("uLightColor"), 1, glm::value_ptr(lc));
        Vector3 sky = Rgb(RenderSettings::ambientSkyColor), ground = Rgb(RenderSettings::ambientGroundColor);
        glUniform3fv(p.Uniform("uAmbientSky"), 1, glm::value_ptr(sky));
        glUniform3fv(p.Uniform("uAmbientGround"), 1, glm::value_ptr(ground));
        // Colour in xyz and strength in w, so one uniform carries both.
        Vector4 rim(Rgb(RenderSettings::rimColor), RenderSettings::rimStrength);
        glUniform4fv(p.Uniform("uRim"), 1, glm::value_ptr(rim));
        glUniform1i(p.Uniform("uTexture"), 0);
        glUniform2f(p.Uniform("uViewportSize"), static_cast<float>(target.width()),
                    static_cast<float>(target.height()));
    }

    void BeginSurfaces() {
        // Makes the next UseSurfaces bind its program and send the camera's values again. Needed
        // after SetView and after sprites, both of which leave the remembered program wrong.
        surfaceInUse = nullptr;
        glActiveTexture(GL_TEXTURE0);
        glEnable(GL_CULL_FACE);
        glCullFace(GL_BACK);
        glFrontFace(GL_CCW);
        // Equal depth passes, so a further material slot can be drawn over the base surface of the
        // same mesh.
        glDepthFunc(GL_LEQUAL);
    }

    // Height divided by width after scaling: a world size of (1, 2, 1) gives 2. A width near zero
    // gives 1 rather than a division by zero.
    static float CapsuleHeight(const MeshRenderer& r) {
        Vector3 s = glm::abs(r.transform()->lossyScale() * r.size);
        return s.x > 1e-6f ? s.y / s.x : 1.0f;
    }

    // Segments around a round shape: the fewest that keep its outline within a fraction of a pixel
    // of the full-detail one at its size on screen.
    int SegmentsFor(PrimitiveMesh shape, const glm::mat4& model) const {
        // Boxes and quads have no arc to simplify, and plain drawing keeps full detail throughout.
        if (!batching || shape == PrimitiveMesh::Box || shape == PrimitiveMesh::Quad)
            return Meshes::kFullSegments;
        // Clip-space w of the shape's centre, by which the projection divides to get the size on
        // screen.
        const float w = (viewProjection * model[3]).w;
        // At or behind the camera the size on screen has no meaning, and the division below would
        // blow up.
        if (w < 1e-3f) return Meshes::kFullSegments;
        // Round across x and z (about the y axis); a sphere also along y.
        float across = std::max(glm::length(Vector3(model[0])), glm::length(Vector3(model[2])));
        if (shape == PrimitiveMesh::Sphere) across = std::max(across, glm::length(Vector3(model[1])));
        // Shapes are one unit across before the model matrix, so the longest scaled axis is the
        // diameter.
        const float radius = 0.5f * across;
        // Clip space spans two units over the target's height, hence the second half. Radius 0.5,
        // projection scale 1.5, height 800 and w 60 give 0.5 * 1.5 * 0.5 * 800 / 60 = 5 pixels.
        const float pixels =
            radius * std::abs(cameraProjection[1][1]) * 0.5f * static_cast<float>(target.height()) / w;
        constexpr float kOutlineError = 0.1f; // pixels between an arc and its chords, at most
        // A chord of an n-sided outline misses its arc by radius * (1 - cos(pi / n)) at most. At 5
        // pixels, 12 segments miss by about 0.17 and 16 by about 0.096, so 16 is returned.
        for (int n : {8, 12, 16, 20, 24, 28})
            if (pixels * (1.0f - std::cos(std::numbers::pi_v<float> / static_cast<float>(n))) <=
                kOutlineError)
                return n;
        return Meshes::kFullSegments;
    }

    // Whether a shape (in its box from -0.5 to 0.5) lies wholly outside the camera's view: every
    // corner of the box beyond the same side of the view volume.
    bool OutsideView(const glm::mat4& model) const {
        const glm::mat4 toClip = viewProjection * model;
        // One counter per side: left, right, bottom, top, then the two depth limits. A corner may
        // count for several.
        int beyond[6] = {};
        for (int i = 0; i < 8; ++i) {
            const Vector4 c = toClip * Vector4((i & 1) ? 0.5f : -0.5f, (i & 2) ? 0.5f : -0.5f,
                                               (i & 4) ? 0.5f : -0.5f, 1.0f);
            // Compared with w before any division, so corners behind the camera are judged
            // correctly too.
            beyond[0] += c.x < -c.w;
            beyond[1] += c.x > c.w;
            beyond[2] += c.y < -c.w;
            beyond[3] += c.y > c.w;
            beyond[4] += c.z < -c.w;
            beyond[5] += c.z > c.w;
        }
        // Eight means that all corners lie beyond one side. A shape that surrounds the view, or
        // sits past a corner of it without being beyond a single side, is kept: this test may draw
        // too much but does not drop a visible shape.
        return std::find(std::begin(beyond), std::end(beyond), 8) != std::end(beyond);
    }

    // What a renderer's material slot draws: the shared part of the draw and the copy's own values.
    // False when the shape is flattened to nothing or (batched) lies wholly outside the view.
    bool MakeSurface(MeshRenderer& r, const Material& m, SurfaceDraw& draw, SurfaceInstance& copy) {
        copy.model = r.ShapeToWorldMatrix();
        glm::mat3 linear(copy.model);
        // A flattened shape has no inverse, which the normal matrix below needs.
        if (std::abs(glm::determinant(linear)) < 1e-12f) return false;
        if (batching && OutsideView(copy.model)) return false;
        // The inverse transpose keeps normals at right angles to the surface under uneven scaling,
        // where the model matrix itself would tilt them.
        copy.normalMatrix = glm::inverseTranspose(linear);
        copy.color = m.color;
        copy.emission = Vector3(m.emission.r, m.emission.g, m.emission.b);
        // Callers reuse the same object for slot after slot; leftovers from an earlier material
        // would make equal draws compare as different.
        draw = SurfaceDraw{};
        draw.mesh = &cache.Mesh(r.mesh, CapsuleHeight(r), SegmentsFor(r.mesh, copy.model));
        draw.blend = BlendOf(m);
        draw.mode = m.shader == ShaderKind::GlowSweep ? 3
                    : m.shader == ShaderKind::Fresnel ? 2
                    : m.shader == ShaderKind::Unlit   ? 1
                                                      : 0;
        // Filled in for this mode alone. In other modes the values stay zero, so materials that
        // differ just in unused settings still share a draw.
        if (draw.mode == 2) {
            Color fc = m.HasColor("_FresnelColor") ? m.GetColor("_FresnelColor") : Color(1, 1, 1, 1);
            draw.fresnelColor = Vector4(fc.r, fc.g, fc.b, fc.a);
            draw.fresnel = Vector2(m.GetFloat("_FresnelPower", 2.0f), m.GetFloat("_FresnelFill", 0.35f));
        }
        if (draw.mode == 3) {
            draw.glowBound = m.GetVector("_ScreenBound");
            // Of this vector z and w are used, as the offset.
            const Vector4 st = m.GetVector("_GlowTex_ST");
            draw.glowOffset = Vector2(st.z, st.w);
        }
        // Recorded apart from the texture id because it also selects the program.
        draw.hasTexture = m.mainTexture != nullptr;
        draw.texture = cache.TextureFor(m.mainTexture);
        return true;
    }

    // One draw call: the batch's copies of its mesh.
    void DrawBatch(const SurfaceBatch& b) {
        // Normal for the opaque batches, which are emptied for each camera but keep their places.
        if (b.instances.empty()) return;
        GLProgram* p = SurfaceProgram(b.draw.mode, b.draw.hasTexture);
        if (!p) return;
        UseSurfaces(*p);
        SetBlend(b.draw.blend);
        // The batched programs have both choices compiled in; the general one must be told at each
        // draw.
        if (!batching) {
            glUniform1i(p->Uniform("uMode"), b.draw.mode);
            glUniform1f(p->Uniform("uHasTexture"), b.draw.hasTexture ? 1.0f : 0.0f);
        }
        if (b.draw.mode == 2) {
            glUniform4fv(p->Uniform("uFresnelColor"), 1, glm::value_ptr(b.draw.fresnelColor));
            glUniform2fv(p->Uniform("uFresnel"), 1, glm::value_ptr(b.draw.fresnel));
        }
        if (b.draw.mode == 3) {
            glUniform4fv(p->Uniform("uGlowBound"), 1, glm::value_ptr(b.draw.glowBound));
            glUniform2fv(p->Uniform("uGlowOffset"), 1, glm::value_ptr(b.draw.glowOffset));
        }
        glBindTexture(GL_TEXTURE_2D, b.draw.texture);
        // Instance data is replaced before every draw call, so a batch is uploaded and drawn
        // before the next one is touched.
        cache.UploadInstances(b.instances.data(), b.instances.size());
        glBindVertexArray(b.draw.mesh->vao);
        glDrawElementsInstanced(GL_TRIANGLES, b.draw.mesh->count, GL_UNSIGNED_INT, nullptr,
                                static_cast<GLsizei>(b.instances.size()));
    }

    // Draws slots in the order given, one draw per run of slots that share a draw (each slot on its
    // own when not batching).
    void DrawInOrder(const std::vector<std::pair<MeshRenderer*, const Material*>>& slots) {
        // Emptied first, because the list is shared by every call: the single draws, the overlays
        // and the runs of blended meshes.
        runBatches.clear();
        SurfaceDraw draw;
        SurfaceInstance copy;
        for (const auto& [r, m] : slots) {
            if (!MakeSurface(*r, *m, draw, copy)) continue;
            // Looks at the last batch only, since merging with an earlier one would change the
            // order. Draws A, A, B, A become three batches: two copies of A, one of B, one of A.
            if (runBatches.empty() || !batching || !(runBatches.back().draw == draw))
                runBatches.push_back({draw, {}});
            runBatches.back().instances.push_back(copy);
        }
        for (const SurfaceBatch& b : runBatches)
            DrawBatch(b);
    }

    static bool Visible(const Material& m) {
        // A clear material still counts when it emits light.
        return m.color.a > 0.002f || m.emission.r + m.emission.g + m.emission.b > 0;
    }

    void BeginSprites() {
        // Sets the state that FlushSprites and the text uniforms rely on, and must come before
        // either. It replaces the surface program, so meshes drawn afterwards need BeginSurfaces
        // again.
        sprite.Use();
        glUniformMatrix4fv(sprite.Uniform("uViewProjection"), 1, GL_FALSE, glm::value_ptr(viewProjection));
        glUniform1i(sprite.Uniform("uTexture"), 0);
        glActiveTexture(GL_TEXTURE0);
        // Sprites can be seen from behind, as with text on a turned label.
        glDisable(GL_CULL_FACE);
        glDepthFunc(GL_LEQUAL);
    }

    void FlushSprites(GLuint texture, Blend blend, int mode) {
        // Reached when all the particles are invisible or a label lays out no quads.
        if (spriteScratch.empty()) return;
        SetBlend(blend);
        glUniform1i(sprite.Uniform("uMode"), mode);
        glBindTexture(GL_TEXTURE_2D, texture);
        glBindVertexArray(spriteVao);
        glBindBuffer(GL_ARRAY_BUFFER, spriteVbo);
        // Gives the buffer new storage at each flush, so the driver need not wait for an earlier
        // draw that still reads the old contents.
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(spriteScratch.size() * sizeof(SpriteVertex)),
                     spriteScratch.data(), GL_STREAM_DRAW);
        glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(spriteScratch.size()));
        // The next drawable has to start empty, or these triangles would be drawn again with its
        // texture and blending.
        spriteScratch.clear();
    }

    // Takes a uv and a colour per corner, so a line can fade along its length. Nothing is drawn
    // until FlushSprites.
    void PushQuad(const Vector3& a, const Vector3& b, const Vector3& c, const Vector3& d, Vector2 uvA,
                  Vector2 uvB, Vector2 uvC, Vector2 uvD, const Color& ca, const Color& cb, const Color& cc,
                  const Color& cd) {
        // a b c d run around the quad; two triangles a-b-c and a-c-d.
        spriteScratch.push_back({a, uvA, ca});
        spriteScratch.push_back({b, uvB, cb});
        spriteScratch.push_back({c, uvC, cc});
        spriteScratch.push_back({a, uvA, ca});
        spriteScratch.push_back({c, uvC, cc});
        spriteScratch.push_back({d, uvD, cd});
    }

    void DrawParticles(ParticleSystem& ps) {
        if (ps.particleCount() == 0) return;
        struct Item {
            Vector3 pos;
            float size;
            Color color;
            float depth;
        };
        std::vector<Item> items;
        items.reserve(static_cast<size_t>(ps.particleCount()));
        for (const Particle& p : ps.particles()) {
            Color c = ps.ColorOf(p);
            float s = ps.SizeOf(p);
            // Dropped before the sort and the upload, since these would leave no mark on the
            // picture.
            if (c.a <= 0.002f || s <= 0) continue;
            Vector3 w = ps.WorldPosition(p);
            items.push_back({w, s, c, glm::dot(w - cameraPosition, cameraForward)});
        }
        // Adding gives the same sum in any order, so only blended particles need to go from far to
        // near. The stable sort keeps those at equal depth in their stored order, which prevents
        // flicker.
        if (!ps.additive)
            std::stable_sort(items.begin(), items.end(),
                             [](const Item& a, const Item& b) { return a.depth > b.depth; });
        for (const Item& it : items) {
            // Half the size to each side along the camera's own axes, so the quad is `size` across
            // and faces the camera.
            Vector3 r = cameraRight * (it.size * 0.5f), u = cameraUp * (it.size * 0.5f);
            // The lower corners get v = 1 and the upper ones v = 0, so the image's v runs
            // downwards.
            PushQuad(it.pos - r - u, it.pos + r - u, it.pos + r + u, it.pos - r + u, {0, 1}, {1, 1}, {1, 0},
                     {0, 0}, it.color, it.color, it.color, it.color);
        }
        FlushSprites(cache.TextureFor(ps.texture ? ps.texture : cache.softDot()),
                     ps.additive ? Blend::Additive : Blend::Alpha, 0);
    }

    void DrawLine(LineRenderer& line) {
        std::vector<Vector3> pts = line.WorldPositions();
        const size_t n = pts.size();
        // Also protects the division by n - 1 below.
        if (n < 2) return;
        std::vector<Vector3> left(n), right(n);
        std::vector<Color> colors(n);
        for (size_t i = 0; i < n; ++i) {
            // Taken from the neighbours on both sides, so a bend gets the average direction. The
            // ends use the one neighbour they have: the first point gets pts[1] - pts[0].
            Vector3 tangent = pts[std::min(i + 1, n - 1)] - pts[i > 0 ? i - 1 : 0];
            // An orthographic camera sees along parallel rays, so the direction to it is the same
            // at every point.
            Vector3 toCamera = orthographic ? -cameraForward : cameraPosition - pts[i];
            Vector3 side = glm::cross(tangent, toCamera);
            float len = glm::length(side);
            // The cross product vanishes when the line runs straight at the camera or its points
            // coincide; the camera's up vector then gives the ribbon a side.
            side = len > 1e-6f ? side / len : cameraUp;
            // Progress goes by point number, not by length: the third of five points is at 0.5
            // however far apart they are.
            float t = static_cast<float>(i) / static_cast<float>(n - 1);
            float half = line.WidthAt(t) * 0.5f;
            left[i] = pts[i] - side * half;
            right[i] = pts[i] + side * half;
            colors[i] = line.ColorAt(t);
        }
        // Neighbouring quads share the corners computed above, so a bend leaves no gap between
        // them.
        for (size_t i = 0; i + 1 < n; ++i) {
            float v0 = static_cast<float>(i) / static_cast<float>(n - 1);
            float v1 = static_cast<float>(i + 1) / static_cast<float>(n - 1);
            PushQuad(left[i], right[i], right[i + 1], left[i + 1], {0, v0}, {1, v0}, {1, v1}, {0, v1},
                     colors[i], colors[i], colors[i + 1], colors[i + 1]);
        }
        FlushSprites(cache.white(), Blend::Alpha, 0);
    }

    void DrawText(TextLabel3D& label) {
        if (label.text().empty() || label.color.a <= 0.002f) return;
        const FontAtlas* atlas = FontAtlas::Get(label.font);
        if (!atlas) return;
        // Layout is in the label's own plane at z = 0; this matrix places the corners in the
        // world, so text turns and scales with its object and does not face the camera.
        glm::mat4 m = label.transform()->localToWorldMatrix();
        auto world = [&](float x, float y) { return Vector3(m * Vector4(x, y, 0, 1)); };
        for (const TextQuad& q : label.Layout(*atlas)) {
            Vector2 uvTL = q.uvTopLeft, uvBR = q.uvBottomRight;
            // Runs from the lower left corner round to the upper left. Lower corners take the
            // bottom v of the glyph's box, which keeps the text upright.
            PushQuad(world(q.min.x, q.min.y), world(q.max.x, q.min.y), world(q.max.x, q.max.y),
                     world(q.min.x, q.max.y), {uvTL.x, uvBR.y}, uvBR, {uvBR.x, uvTL.y}, uvTL, label.color,
                     label.color, label.color, label.color);
        }
        const Color& oc = label.outlineColor;
        // Needs the sprite program to be current, which BeginSprites has seen to.
        glUniform4f(sprite.Uniform("uOutlineColor"), oc.r, oc.g, oc.b, oc.a);
        // Moves the outline's threshold down from 0.5 as it widens: a width of 2 with a distance
        // range of 8 gives 0.5 - 2 / 16 = 0.375. The clamp below keeps it between 0.02 and 0.5.
        float edge = 0.5f - std::max(0.0f, label.outlineWidth) / (2.0f * atlas->distanceRange);
        glUniform1f(sprite.Uniform("uOutlineEdge"), std::clamp(edge, 0.02f, 0.5f));
        FlushSprites(cache.TextureFor(atlas->texture), Blend::Alpha, 1);
    }

    // OpenGL ES has just the float version of this call.
    void SetDepthRange(float nearest, float farthest) const {
        if (gles)
            glDepthRangef(nearest, farthest);
        else
            glDepthRange(nearest, farthest);
    }

    static bool HasGradient(const Camera& cam) {
        // The bottom colour's alpha is both the switch and the strength of the gradient: 0 leaves
        // a plain clear.
        return cam.clearFlags == CameraClearFlags::SolidColor && cam.backgroundBottomColor.a > 0;
    }

    // The camera's gradient sky. Batched, it is drawn after the opaque surfaces at the far end of the
    // depth range: only the pixels nothing covers are filled, the colours a first full-screen pass
    // gives (which the plain drawing keeps).
    void DrawGradient(const Camera& cam) {
        const Color& top = cam.backgroundColor;
        // An alpha of 0.5 gives a bottom halfway between the two colours, and 1 gives the bottom
        // colour itself.
        Color bottom = Color::Lerp(top, cam.backgroundBottomColor, cam.backgroundBottomColor.a);
        bottom.a = 1.0f;
        auto w = static_cast<float>(target.width()), h = static_cast<float>(target.height());
        Color opaqueTop(top.r, top.g, top.b, 1.0f);
        // Two triangles over the whole target. y = 0 is the lower edge, so the colours blend from
        // bottom to top between the corners.
        Vertex2D quad[6] = {{{0, 0}, {0, 0}, bottom},    {{w, 0}, {0, 0}, bottom},
                            {{w, h}, {0, 0}, opaqueTop}, {{0, 0}, {0, 0}, bottom},
                            {{w, h}, {0, 0}, opaqueTop}, {{0, h}, {0, 0}, opaqueTop}};
        glDisable(GL_BLEND);
        // This path runs before the scene from Clear, so it fills every pixel and needs no depth
        // test.
        if (!batching) {
            glDisable(GL_DEPTH_TEST);
            DrawOverlayTriangles(quad, 6, cache.white());
            glEnable(GL_DEPTH_TEST);
            return;
        }
        glDepthMask(GL_FALSE);
        // Pixels that nothing covered still hold the cleared depth of 1, which the quad equals; a
        // strict "less" would reject it there as well.
        glDepthFunc(GL_LEQUAL);
        SetDepthRange(1.0f, 1.0f);
        DrawOverlayTriangles(quad, 6, cache.white());
        // Left at 1 to 1, this range would put everything drawn later at the far end.
        SetDepthRange(0.0f, 1.0f);
    }

    void BeginOverlay(GLProgram& program) {
        program.Use();
        // One unit per target pixel with the origin at the lower left, the same convention as the
        // scissor rectangles.
        glm::mat4 projection =
            glm::ortho(0.0f, static_cast<float>(target.width()), 0.0f, static_cast<float>(target.height()));
        glUniformMatrix4fv(program.Uniform("uProjection"), 1, GL_FALSE, glm::value_ptr(projection));
        glUniform1i(program.Uniform("uTexture"), 0);
        glActiveTexture(GL_TEXTURE0);
        glDisable(GL_CULL_FACE);
    }

    void DrawOverlayTriangles(const Vertex2D* v, size_t count, GLuint texture) {
        DrawOverlayTriangles(v, count, texture, overlay);
    }

    // Sets up its own program, texture and buffer but leaves blending, depth and stencil to the
    // caller; that is why the sky, the UI and the stencil mask can all use it.
    void DrawOverlayTriangles(const Vertex2D* v, size_t count, GLuint texture, GLProgram& program) {
        BeginOverlay(program);
        glBindTexture(GL_TEXTURE_2D, texture);
        glBindVertexArray(overlayVao);
        glBindBuffer(GL_ARRAY_BUFFER, overlayVbo);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(count * sizeof(Vertex2D)), v, GL_STREAM_DRAW);
        glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(count));
    }

    // A blended drawable, drawn back to front after every opaque surface.
    enum class BlendedKind { Mesh, Text, Line, Particles };
    // `kind` records which class `c` points to, and DrawBlended and DrawCamera cast by it without
    // a check; the two must be set together.
    struct Blended {
        float depth;
        BlendedKind kind;
        Component* c;
    };

    // The camera's view (with its shake) and the camera vectors the sprites face.
    void SetView(Camera& cam) {
        // Must run before any other drawing for the camera, since culling, detail, sorting and
        // sprites all read what is stored here.
        view = DrawnView(cam);
        cameraProjection = cam.projectionMatrix();
        viewProjection = cameraProjection * view;
        glm::mat4 cameraToWorld = glm::inverse(view);
        cameraPosition = Vector3(cameraToWorld[3]);
        cameraRight = glm::normalize(Vector3(cameraToWorld[0]));
        cameraUp = glm::normalize(Vector3(cameraToWorld[1]));
        // Taken without a minus sign: the camera looks along its own +z, so a larger dot product
        // with this vector means farther away.
        cameraForward = glm::normalize(Vector3(cameraToWorld[2]));
        orthographic = cam.orthographic;
    }

    void Clear(const Camera& cam) {
        switch (cam.clearFlags) {
        case CameraClearFlags::SolidColor:
            if (HasGradient(cam)) {
                // The colour is left alone because the gradient will fill it: now when drawing
                // plainly, after the opaque surfaces when batching.
                glClear(GL_DEPTH_BUFFER_BIT);
                if (!batching) DrawGradient(cam);
            } else {
                const Color& c = cam.backgroundColor;
                glClearColor(c.r, c.g, c.b, 1.0f);
                glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
            }
            break;
        // Keeps the colours of cameras drawn before, so this one appears on top of their picture.
        case CameraClearFlags::Depth:
            glClear(GL_DEPTH_BUFFER_BIT);
            break;
        case CameraClearFlags::Nothing:
            break;
        }
    }

    // Draws the opaque surfaces, then the overlay slots over them; returns what is blended.
    std::vector<Blended> DrawOpaque(const Camera& cam) {
        auto drawn = [&](const Component* c) {
            // Clamped because shifting a 32-bit mask by 32 or more is undefined. Layer 3 tests bit
            // 3 of the mask.
            int layer = std::clamp(c->gameObject()->layer, 0, 31);
            return (cam.cullingMask >> layer) & 1u;
        };
        auto depthOf = [&](const Vector3& p) { return glm::dot(p - cameraPosition, cameraForward); };
        std::vector<Blended> blended;
        BeginSurfaces();
        // Opaque surfaces in any order the depth test sorts out: one draw per mesh and material, the
        // copies nearest first so that hidden pixels are skipped before they are shaded.
        for (SurfaceBatch& b : opaqueBatches)
            b.instances.clear();
        std::vector<std::pair<MeshRenderer*, const Material*>> overlays;
        std::vector<std::pair<MeshRenderer*, const Material*>> onItsOwn;
        SurfaceDraw draw;
        SurfaceInstance copy;
        // Starts from the batch used last, as neighbours in the list often share a draw; otherwise
        // the batches are searched from the front.
        size_t last = 0;
        for (MeshRenderer* r : RenderList<MeshRenderer>::All()) {
            if (!r->visible || r->materials.empty() || !drawn(r)) continue;
            // The first slot decides for the whole renderer. When it is null or blended, all of
            // its slots wait for the blended pass.
            const Material* base = r->materials.front().get();
            if (base && !base->IsBlended()) {
                if (!batching) {
                    onItsOwn.emplace_back(r, base);
                } else if (MakeSurface(*r, *base, draw, copy)) {
                    if (last >= opaqueBatches.size() || !(opaqueBatches[last].draw == draw)) {
                        last = 0;
                        while (last < opaqueBatches.size() && !(opaqueBatches[last].draw == draw))
                            ++last;
                        if (last == opaqueBatches.size()) opaqueBatches.push_back({draw, {}});
                    }
                    opaqueBatches[last].instances.push_back(copy);
                }
                // Further slots over an opaque base are kept apart and drawn after all the opaque
                // batches, so the base is already there beneath them.
                for (size_t i = 1; i < r->materials.size(); ++i)
                    if (const Material* m = r->materials[i].get(); m && Visible(*m))
                        overlays.emplace_back(r, m);
            } else {
                blended.push_back({depthOf(r->bounds().center), BlendedKind::Mesh, r});
            }
        }
        // Empty when batching.
        DrawInOrder(onItsOwn);
        for (SurfaceBatch& b : opaqueBatches) {
            // Sorted by the centre of each copy. The order affects speed alone, since the depth
            // test settles what is seen.
            std::stable_sort(b.instances.begin(), b.instances.end(),
                             [&](const SurfaceInstance& x, const SurfaceInstance& y) {
                                 return depthOf(Vector3(x.model[3])) < depthOf(Vector3(y.model[3]));
                             });
            DrawBatch(b);
        }
        // The overlay slots over them, in order.
        DrawInOrder(overlays);
        // Batches no longer drawn give their place back.
        std::erase_if(opaqueBatches, [](const SurfaceBatch& b) { return b.instances.empty(); });

        for (TextLabel3D* t : RenderList<TextLabel3D>::All())
            if (drawn(t)) blended.push_back({depthOf(t->transform()->position()), BlendedKind::Text, t});
        for (LineRenderer* l : RenderList<LineRenderer>::All()) {
            // DrawLine draws nothing for fewer than two points, and skipping them here also avoids
            // averaging none.
            if (!drawn(l) || l->positionCount() < 2) continue;
            auto pts = l->WorldPositions();
            Vector3 mid(0);
            for (const Vector3& p : pts)
                mid += p;
            // A line takes part in the sort as a whole, at the mean depth of its points.
            blended.push_back({depthOf(mid / static_cast<float>(pts.size())), BlendedKind::Line, l});
        }
        for (ParticleSystem* p : RenderList<ParticleSystem>::All()) {
            // Besides saving work, this keeps the division by the particle count below from being
            // by zero.
            if (!drawn(p) || p->particleCount() == 0) continue;
            Vector3 mid(0);
            for (const Particle& q : p->particles())
                mid += p->WorldPosition(q);
            // The system is sorted as one drawable by its mean position; DrawParticles orders the
            // particles inside it.
            blended.push_back(
                {depthOf(mid / static_cast<float>(p->particleCount())), BlendedKind::Particles, p});
        }
        return blended;
    }

    void DrawBlended(const Blended& b) {
        // Each sprite kind calls BeginSprites again because a run of meshes may have been drawn
        // just before.
        switch (b.kind) {
        case BlendedKind::Mesh:
            break; // drawn in runs by DrawCamera
        case BlendedKind::Text:
            BeginSprites();
            DrawText(*static_cast<TextLabel3D*>(b.c));
            break;
        case BlendedKind::Line:
            BeginSprites();
            DrawLine(*static_cast<LineRenderer*>(b.c));
            break;
        case BlendedKind::Particles:
            BeginSprites();
            DrawParticles(*static_cast<ParticleSystem*>(b.c));
            break;
        }
    }

    void DrawCamera(Camera& cam) {
        SetView(cam);
        glEnable(GL_DEPTH_TEST);
        // glClear obeys the depth mask, and the previous camera's blended draws may have left it
        // off.
        glDepthMask(GL_TRUE);
        Clear(cam);
        const bool gradientLast = batching && HasGradient(cam);
        // A camera that shows no layers still clears and paints its sky.
        if (cam.cullingMask == 0) {
            if (gradientLast) DrawGradient(cam);
            return;
        }
        std::vector<Blended> blended = DrawOpaque(cam);
        // Between the two passes on purpose: after the opaque surfaces, so covered pixels are
        // skipped, and before the blended ones, which write no depth and would be painted over.
        if (gradientLast) DrawGradient(cam);
        // Farthest first, since blending needs what lies behind to be there already. Equal depths
        // keep the order in which DrawOpaque gathered them.
        std::stable_sort(blended.begin(), blended.end(),
                         [](const Blended& a, const Blended& b) { return a.depth > b.depth; });
        // Back to front; neighbouring blended meshes that share a draw are drawn together.
        std::vector<std::pair<MeshRenderer*, const Material*>> run;
        auto flush = [&] {
            if (run.empty()) return;
            // Sprites drawn in between have changed the program and the culling.
            BeginSurfaces();
            DrawInOrder(run);
            run.clear();
        };
        for (const Blended& b : blended) {
            if (b.kind == BlendedKind::Mesh) {
                auto* r = static_cast<MeshRenderer*>(b.c);
                // The slots of one mesh stay together and in order, including opaque ones that
                // follow a blended first slot.
                for (const auto& m : r->materials)
                    if (m && Visible(*m)) run.emplace_back(r, m.get());
                continue;
            }
            // The meshes waiting in the run are at least as far away as this drawable, so they
            // have to be drawn before it.
            flush();
            DrawBlended(b);
        }
        // The nearest meshes may have no sprite after them to set off the flush.
        flush();
        glBindVertexArray(0);
    }

    void DrawUi(const UiTriangles& ui) {
        if (ui.runs.empty()) return;
        glDisable(GL_DEPTH_TEST);
        glDepthMask(GL_FALSE);
        glEnable(GL_BLEND);
        // On the cleared layer the first factor leaves colours multiplied by their alpha, while
        // alpha adds up as cover. DrawUiLayer counts on exactly that.
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        // Runs are drawn in the order given, one call per texture; later UI lies over earlier UI.
        for (const UiTriangles::Run& run : ui.runs) {
            uiScratch.clear();
            for (size_t i = run.first; i < run.first + run.count; ++i)
                uiScratch.insert(uiScratch.end(), std::begin(ui.triangles[i].corners),
                                 std::end(ui.triangles[i].corners));
            DrawOverlayTriangles(uiScratch.data(), uiScratch.size(), cache.TextureFor(run.texture));
        }
        glBindVertexArray(0);
    }

    // The UI layer as a quad over the whole frame, drawn with `program`.
    void DrawLayerQuad(GLProgram& program) {
        // Texture v rises from 0 at the lower edge to 1 at the top, matching how a framebuffer's
        // picture is stored.
        const auto w = static_cast<float>(target.width()), h = static_cast<float>(target.height());
        const Color white(1, 1, 1, 1);
        const Vertex2D quad[6] = {{{0, 0}, {0, 0}, white}, {{w, 0}, {1, 0}, white}, {{w, h}, {1, 1}, white},
                                  {{0, 0}, {0, 0}, white}, {{w, h}, {1, 1}, white}, {{0, h}, {0, 1}, white}};
        DrawOverlayTriangles(quad, 6, uiLayer.texture(), program);
        glBindVertexArray(0);
    }

    // Lays the UI layer over what is drawn: its colours are already multiplied by their cover.
    void DrawUiLayer() {
        glDisable(GL_DEPTH_TEST);
        glDepthMask(GL_FALSE);
        glEnable(GL_BLEND);
        // The source factor is ONE because alpha is already in the colour. White at 0.5 is stored
        // as 0.5; over a scene of 0.2 it gives 0.5 + 0.2 * 0.5 = 0.6, the same as drawing it
        // straight.
        glBlendFuncSeparate(GL_ONE, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        DrawLayerQuad(overlay);
    }

    // Keeps the scene from drawing where the UI layer covers it fully (a panel, a full-screen
    // card): the layer alone gives those pixels, so nothing under them is shaded. Ends with the
    // stencil test on for the scene; the cleared stencil marks nothing.
    void MaskUnderCoveringUi() {
        glDisable(GL_DEPTH_TEST);
        glDepthMask(GL_FALSE);
        glDisable(GL_BLEND);
        // This pass should leave a mark in the stencil and nothing in the picture.
        glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
        glEnable(GL_STENCIL_TEST);
        glStencilFunc(GL_ALWAYS, 1, 0xFF);
        // The third action applies when the stencil passes and the depth test is off, so each
        // fragment that uiCover keeps writes a 1.
        glStencilOp(GL_KEEP, GL_KEEP, GL_REPLACE);
        DrawLayerQuad(uiCover);
        glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
        // From here on drawing reaches only pixels still at 0. The cameras' own clears ignore the
        // stencil test, so they still work in full.
        glStencilFunc(GL_EQUAL, 0, 0xFF);
        glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
    }

    // Draws the rectangles (each on its own, scissored unless it is the whole frame) of the bound
    // framebuffer: cleared, then `draw`.
    template <typename Draw> void InRects(const std::vector<PixelRect>& rects, Draw draw) {
        const PixelRect whole{0, 0, target.width(), target.height()};
        for (const PixelRect& r : rects) {
            const bool scissored = !(r == whole);
            if (scissored) {
                glEnable(GL_SCISSOR_TEST);
                // The scissor limits glClear as well as drawing, so the clears inside `draw` leave
                // the rest of the picture alone.
                glScissor(r.x0, r.y0, r.x1 - r.x0, r.y1 - r.y0);
            }
            draw();
            if (scissored) glDisable(GL_SCISSOR_TEST);
        }
    }

    void Render() {
        if (!initialized) return;
        if (auto ready = target.Ensure(Screen::width(), Screen::height(), samples); !ready) {
            if (!reportedGlError) Debug::LogError("The frame cannot be drawn: " + ready.error());
            reportedGlError = true;
            return;
        }
        const FrameFingerprint fingerprint = FrameFingerprint::Take(Renderer::ui(), batching);
        // Worked out before the early return below, so it is right for skipped frames too.
        sceneChanged = frames == 0 || fingerprint.scene != drawnFingerprint.scene;
        // The target still holds the picture, so presenting or reading it goes on working.
        if (frames > 0 && fingerprint == drawnFingerprint) return;
        // Over the scene last drawn, only the pixels whose UI changed are drawn again (the scene
        // under them too, as it was); the rest of the target keeps its picture.
        nextUi.Take(Renderer::ui());
        const PixelRect whole{0, 0, target.width(), target.height()};
        const bool canLayer = samples <= 1; // a multisampled UI keeps its smooth edges: drawn straight
        if (canLayer) {
            auto ready = uiLayer.Ensure(whole.x1, whole.y1);
            if (!ready) {
                if (!reportedGlError) Debug::LogError("The frame cannot be drawn: " + ready.error());
                reportedGlError = true;
                return;
            }
            // A true value means that the layer's earlier contents can no longer be used, so it
            // must be filled afresh.
            if (ready.value()) uiLayerHolds = false;
        }
        // The first frame has no earlier UI to compare with and counts as changed everywhere.
        const std::vector<PixelRect> uiChanged =
            frames > 0 ? UiDamage(drawnUi, nextUi, whole.x1, whole.y1) : std::vector<PixelRect>{whole};
        const bool sceneKept = !sceneChanged;
        const std::vector<PixelRect> redrawn = sceneKept ? uiChanged : std::vector<PixelRect>{whole};
        // The layer pays for its two passes over the frame when the UI draws much and changes
        // little while the scene moves under it; over a kept scene it is used while it is up to date.
        long long changedArea = 0;
        for (const PixelRect& r : uiChanged)
            changedArea += r.area();
        // On a 1920 by 1080 target of 2,073,600 pixels, a moving scene needs at least 3,110,400
        // pixels of UI drawing and at most 518,400 changed ones for the layer to be used.
        const bool layered = canLayer && (sceneKept ? uiLayerHolds
                                                    : nextUi.coverage >= kLayerOverdraw * whole.area() &&
                                                          changedArea * 4 <= whole.area());
        // A layer that holds the last UI needs just the changes; a stale one is drawn in full.
        const std::vector<PixelRect> layerRedrawn = uiLayerHolds ? uiChanged : std::vector<PixelRect>{whole};
        drawnFingerprint = fingerprint;
        // From here on drawnUi is the current UI. Swapping before the early return makes the next
        // frame compare with what was submitted last, even when nothing had to be drawn.
        std::swap(drawnUi, nextUi);
        if (redrawn.empty()) return; // what changed draws nothing (clear triangles, off the screen)
        lastRedrawn = redrawn;
        glViewport(0, 0, target.width(), target.height());
        // Filled before the scene, because the stencil mask reads it.
        if (layered && !layerRedrawn.empty()) {
            glBindFramebuffer(GL_FRAMEBUFFER, uiLayer.fbo());
            InRects(layerRedrawn, [&] {
                glClearColor(0, 0, 0, 0);
                glClear(GL_COLOR_BUFFER_BIT);
                DrawUi(drawnUi);
            });
        }
        // A frame that draws its UI straight leaves the layer behind, so it has to be filled in
        // full before its next use.
        uiLayerHolds = layered;
        glBindFramebuffer(GL_FRAMEBUFFER, target.drawFbo());
        std::vector<Camera*> cameras = RenderList<Camera>::All().ToVector();
        // Lower depths come first and later cameras draw over them; equal depths keep the order in
        // which the cameras came alive.
        std::stable_sort(cameras.begin(), cameras.end(),
                         [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
        // An empty UI needs neither the mask nor the final quad, and in that case neither branch
        // below draws any UI.
        const bool overlaid = layered && !drawnUi.runs.empty();
        InRects(redrawn, [&] {
            // Needed for the depth clear below: the UI of the previous rectangle turned depth
            // writing off.
            glDepthMask(GL_TRUE);
            glClearColor(0.08f, 0.08f, 0.1f, 1.0f);
            glClearStencil(0);
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
            if (overlaid) MaskUnderCoveringUi();
            for (Camera* cam : cameras)
                DrawCamera(*cam);
            // Off before the UI, which has to fill the very pixels the scene was kept out of.
            glDisable(GL_STENCIL_TEST);
            if (overlaid)
                DrawUiLayer();
            else if (!layered)
                DrawUi(drawnUi);
        });

        target.Resolve();
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glDepthMask(GL_TRUE);
        cache.PruneTextures();
        // Counted after the drawing, since other methods take a count above zero to mean that a
        // picture exists.
        ++frames;
        if (GLenum e = glGetError(); e != GL_NO_ERROR && !reportedGlError) {
            reportedGlError = true;
            Debug::LogError("OpenGL reported error " + std::to_string(e) + " while drawing a frame");
        }
    }
};

// Touches no OpenGL; that starts with Initialize, so a renderer can be made before there is a
// context.
Renderer::Renderer() : impl_(std::make_unique<Impl>()) {}

Renderer::~Renderer() {
    // Leaves the pointer alone when another renderer has become current since.
    if (g_current == this) g_current = nullptr;
}

Result<void> Renderer::Initialize() {
    if (auto started = impl_->Initialize(); !started) {
        // Frees what was made if the failure came after the resources were set up; before that
        // point Release does nothing.
        impl_->Release();
        return Result<void>::Fail("the renderer cannot start: " + started.error());
    }
    g_current = this;
    return Result<void>::Ok();
}

void Renderer::Render() {
    impl_->Render();
}

// One list for the whole program, made on the first call and shared by all renderers. Render reads
// it but does not empty it.
DrawList2D& Renderer::ui() {
    static DrawList2D list;
    return list;
}

Renderer* Renderer::Current() {
    return g_current;
}

long long Renderer::framesRendered() const {
    return impl_->frames;
}

// The reference stays valid as long as the renderer, but the next frame drawn replaces the
// contents.
const std::vector<PixelRect>& Renderer::lastRedrawn() const {
    return impl_->lastRedrawn;
}

bool Renderer::isOpenGLES() const {
    return impl_->gles;
}

// Takes effect at the next Render. The flag is handed to the frame's fingerprint along with the
// UI.
void Renderer::SetBatching(bool on) {
    impl_->batching = on;
}

bool Renderer::batching() const {
    return impl_->batching;
}

bool Renderer::sceneChanged() const {
    return impl_->sceneChanged;
}

bool Renderer::ReadPixels(std::vector<std::uint8_t>& rgba, int& width, int& height) const {
    // False before the first drawn frame, and then the arguments are left untouched.
    return impl_->frames > 0 && impl_->target.ReadPixels(rgba, width, height);
}

Result<void> Renderer::SaveScreenshot(const std::string& path) const {
    std::vector<std::uint8_t> rgba;
    int w = 0, h = 0;
    if (!ReadPixels(rgba, w, h))
        return Result<void>::Fail("no frame has been drawn yet, so '" + path + "' was not written");
    return WritePng(path, w, h, rgba);
}

void Renderer::PresentToWindow(int windowWidth, int windowHeight) const {
    // Does nothing until a frame exists. Showing the same frame again is fine, as Render may have
    // skipped an unchanged one.
    if (impl_->frames > 0) impl_->target.Present(windowWidth, windowHeight);
}

} // namespace engine
