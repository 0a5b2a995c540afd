#pragma once

#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Texture.h"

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

struct GpuTexture {
    std::weak_ptr<Texture> owner;
    GLuint id = 0;
    std::uint64_t revision = 0;
    bool smooth = true;
};

/// What the renderer keeps on the GPU between frames: the procedural meshes (built on first use)
/// and the textures (uploaded on first use and again when they change, deleted once their texture
/// is gone), a plain white texture and the default particle dot. Needs the renderer's context.
class GpuCache {
public:
    /// Makes the white texture and the particle dot.
    void Initialize();
    /// Deletes everything on the GPU.
    void Release();
    /// The mesh of a shape (capsules by proportion, rounded to a twentieth).
    const GpuMesh& Mesh(PrimitiveMesh shape, float capsuleHeight);
    /// The GPU texture of a texture, uploaded when new or changed; white for none or a broken one.
    GLuint TextureFor(const std::shared_ptr<Texture>& t);
    /// Deletes the GPU textures whose texture is gone.
    void PruneTextures();
    /// A 1×1 white texture.
    GLuint white() const { return white_; }
    /// The soft round dot particles use by default.
    const std::shared_ptr<Texture>& softDot() const { return softDot_; }

private:
    std::map<int, GpuMesh> meshes_; // key: shape * 1000 + capsule proportion step
    std::unordered_map<const Texture*, GpuTexture> textures_;
    GLuint white_ = 0;
    std::shared_ptr<Texture> softDot_;
};

/// A vertex array over one buffer of interleaved position (`positionSize` floats), uv (2) and
/// colour (4), for vertices written anew each draw.
void MakeStreamVao(GLuint& vao, GLuint& vbo, int positionSize, GLsizei stride);

} // namespace engine
