#pragma once

#include "engine/core/Color.h"
#include "engine/core/Types.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Texture.h"

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <unordered_map>

#include <epoxy/gl.h>

namespace engine {

struct GpuMesh {
    GLuint vao = 0, vbo = 0, ibo = 0;
    GLsizei count = 0;
};

/// What each drawn copy of a mesh brings to the surface shader (attributes 3 to 11).
struct SurfaceInstance {
    glm::mat4 model{1.0f};
    glm::mat3 normalMatrix{1.0f};
    Color color;
    Vector3 emission{0, 0, 0};
};

struct GpuTexture {
    std::weak_ptr<Texture> owner;
    GLuint id = 0;
    std::uint64_t revision = 0;
    bool smooth = true;
};

/// What the renderer keeps on the GPU between frames: the procedural meshes (built on first use, each
/// reading its per-copy attributes from the one instance buffer), the textures (uploaded on first use and
/// again when they change, deleted once their texture is gone), a plain white texture and the default
/// particle dot. Needs the renderer's context.
class GpuCache {
public:
    /// Makes the white texture and the particle dot.
    void Initialize();
    /// Deletes everything on the GPU.
    void Release();
    /// The mesh of a shape (capsules by proportion, rounded to a twentieth), its round shapes made of
    /// that many segments around (the full 32 by default; see Meshes::Build).
    const GpuMesh& Mesh(PrimitiveMesh shape, float capsuleHeight, int segments = Meshes::kFullSegments);
    /// Fills the instance buffer the meshes read (the instances of one draw).
    void UploadInstances(const SurfaceInstance* instances, std::size_t count);
    /// The GPU texture of a texture, uploaded when new or changed; white for none or a broken one.
    GLuint TextureFor(const std::shared_ptr<Texture>& t);
    /// Deletes the GPU textures whose texture is gone.
    void PruneTextures();
    /// A 1×1 white texture.
    GLuint white() const { return white_; }
    /// The soft round dot particles use by default.
    const std::shared_ptr<Texture>& softDot() const { return softDot_; }

private:
    std::map<int, GpuMesh> meshes_; // key: (shape * 100 + segments) * 1000 + capsule proportion step
    GLuint instanceVbo_ = 0;
    std::unordered_map<const Texture*, GpuTexture> textures_;
    GLuint white_ = 0;
    std::shared_ptr<Texture> softDot_;
};

/// A vertex array over one buffer of interleaved position (`positionSize` floats), uv (2) and
/// colour (4), for vertices written anew each draw.
void MakeStreamVao(GLuint& vao, GLuint& vbo, int positionSize, GLsizei stride);

} // namespace engine
