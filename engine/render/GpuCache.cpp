/*
 * Keeps the OpenGL copies of meshes and textures, made on first request and reused afterwards.
 * Initialize must run first, because each mesh's vertex array records the shared instance buffer
 * created there. For a draw, Mesh supplies the geometry, UploadInstances refills the instance
 * buffer and TextureFor brings a texture up to date. PruneTextures drops textures whose owners are
 * gone, and Release deletes the cached meshes, textures and the instance buffer while the context
 * still exists.
 */
#include "engine/render/GpuCache.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <vector>

namespace engine {

namespace {

// A soft round dot: the default particle sprite.
std::shared_ptr<Texture> MakeSoftDot() {
    const int n = 64;
    auto t = std::make_shared<Texture>(n, n);
    t->name = "particle dot";
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            // Maps the pixel's centre to -1 to 1: column 0 gives -0.984 and column 31 gives
            // -0.016, so the dot is symmetric about the middle of the image.
            float dx = (static_cast<float>(x) + 0.5f) / n * 2.0f - 1.0f;
            float dy = (static_cast<float>(y) + 0.5f) / n * 2.0f - 1.0f;
            float r = std::sqrt(dx * dx + dy * dy);
            float a = std::clamp(1.0f - r, 0.0f, 1.0f);
            // Halfway out, a is 0.5 and stays 0.25 x 2 = 0.5, stored as 128; near the rim and the
            // centre the curve flattens.
            a = a * a * (3.0f - 2.0f * a); // smooth edge, bright core
            size_t i = (static_cast<size_t>(y) * n + static_cast<size_t>(x)) * 4;
            t->rgba[i] = t->rgba[i + 1] = t->rgba[i + 2] = 255;
            t->rgba[i + 3] = static_cast<std::uint8_t>(std::lround(a * 255.0f));
        }
    t->Touch();
    return t;
}

} // namespace

// 16 floats of model matrix, 9 of normal matrix, 4 of colour and 3 of emission make 32. Padding
// would upset the layout that Mesh describes to OpenGL.
static_assert(sizeof(SurfaceInstance) == 32 * sizeof(float), "instances are packed");

void GpuCache::Initialize() {
    glGenBuffers(1, &instanceVbo_);
    glGenTextures(1, &white_);
    glBindTexture(GL_TEXTURE_2D, white_);
    const std::uint8_t px[4] = {255, 255, 255, 255};
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, px);
    // The default minifying filter expects mipmaps, and without them the texture would count as
    // incomplete.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    softDot_ = MakeSoftDot();
}

void GpuCache::Release() {
    for (auto& [key, m] : meshes_) {
        glDeleteVertexArrays(1, &m.vao);
        glDeleteBuffers(1, &m.vbo);
        glDeleteBuffers(1, &m.ibo);
    }
    meshes_.clear();
    glDeleteBuffers(1, &instanceVbo_);
    instanceVbo_ = 0;
    for (auto& [key, t] : textures_)
        glDeleteTextures(1, &t.id);
    textures_.clear();
    glDeleteTextures(1, &white_);
    white_ = 0;
}

const GpuMesh& GpuCache::Mesh(PrimitiveMesh shape, float capsuleHeight, int segments) {
    int step = 0;
    // Rounds capsule heights to twentieths so that similar capsules share a mesh: 2.03 becomes
    // step 41, built as 2.05. Other shapes keep step 0.
    if (shape == PrimitiveMesh::Capsule)
        step = static_cast<int>(std::lround(std::clamp(capsuleHeight, 1.0f, 20.0f) * 20.0f));
    segments = std::clamp(segments, Meshes::kMinSegments, Meshes::kFullSegments);
    // The segment count is fixed for flat-sided shapes, so different requests do not create
    // duplicate copies.
    if (shape == PrimitiveMesh::Box || shape == PrimitiveMesh::Quad) segments = Meshes::kFullSegments;
    // Packs the three values into decimal places: shape 2 with 24 segments and step 41 gives
    // 224041. Segments must stay below 100 and step below 1000, or keys would collide; the clamp
    // above limits step to 400.
    int key = (static_cast<int>(shape) * 100 + segments) * 1000 + step;
    auto it = meshes_.find(key);
    if (it != meshes_.end()) return it->second;
    MeshData data = Meshes::Build(shape, static_cast<float>(step) / 20.0f, segments);
    GpuMesh m;
    glGenVertexArrays(1, &m.vao);
    glBindVertexArray(m.vao);
    glGenBuffers(1, &m.vbo);
    glBindBuffer(GL_ARRAY_BUFFER, m.vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.vertices.size() * sizeof(Vertex3D)),
                 data.vertices.data(), GL_STATIC_DRAW);
    glGenBuffers(1, &m.ibo);
    // The vertex array remembers this binding, so it has to be made while the array is bound, and
    // the array is unbound before anything else can change it.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m.ibo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(data.indices.size() * sizeof(std::uint32_t)), data.indices.data(),
                 GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex3D),
                          reinterpret_cast<void*>(offsetof(Vertex3D, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex3D),
                          reinterpret_cast<void*>(offsetof(Vertex3D, normal)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex3D),
                          reinterpret_cast<void*>(offsetof(Vertex3D, uv)));
    // Per copy: the model matrix's four columns, the normal matrix's three, the colour, the emission.
    glBindBuffer(GL_ARRAY_BUFFER, instanceVbo_);
    struct Attribute {
        GLint size;
        std::size_t offset;
    };
    // One attribute holds at most four floats, so the matrices are split into columns. The entries
    // take locations 3 to 11 in this order, which the shaders' inputs must match.
    const Attribute perCopy[] = {
        {4, offsetof(SurfaceInstance, model)},
        {4, offsetof(SurfaceInstance, model) + 4 * sizeof(float)},
        {4, offsetof(SurfaceInstance, model) + 8 * sizeof(float)},
        {4, offsetof(SurfaceInstance, model) + 12 * sizeof(float)},
        {3, offsetof(SurfaceInstance, normalMatrix)},
        {3, offsetof(SurfaceInstance, normalMatrix) + 3 * sizeof(float)},
        {3, offsetof(SurfaceInstance, normalMatrix) + 6 * sizeof(float)},
        {4, offsetof(SurfaceInstance, color)},
        {3, offsetof(SurfaceInstance, emission)},
    };
    GLuint location = 3;
    for (const Attribute& a : perCopy) {
        glEnableVertexAttribArray(location);
        // Records the buffer bound at this moment, here the instance buffer, together with the
        // offset.
        glVertexAttribPointer(location, a.size, GL_FLOAT, GL_FALSE, sizeof(SurfaceInstance),
                              reinterpret_cast<void*>(a.offset));
        // Moves on once per copy instead of once per vertex.
        glVertexAttribDivisor(location, 1);
        ++location;
    }
    glBindVertexArray(0);
    m.count = static_cast<GLsizei>(data.indices.size());
    return meshes_.emplace(key, m).first->second;
}

// Replaces the contents but keeps the buffer's name, so the vertex arrays built by Mesh go on
// reading from it.
void GpuCache::UploadInstances(const SurfaceInstance* instances, std::size_t count) {
    glBindBuffer(GL_ARRAY_BUFFER, instanceVbo_);
    // A fresh store each draw: the driver need not wait for the draw that read the last one.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(count * sizeof(SurfaceInstance)), instances,
                 GL_STREAM_DRAW);
}

GLuint GpuCache::TextureFor(const std::shared_ptr<Texture>& t) {
    if (!t || t->width <= 0 || t->height <= 0) return white_;
    GpuTexture& e = textures_[t.get()];
    // Entries are keyed by address, and a new texture may land where a destroyed one was. The weak
    // owner reveals this, so old contents are not taken for the new texture's.
    const bool fresh = e.id == 0 || e.owner.lock() != t;
    if (!fresh && e.revision == t->revision && e.smooth == t->smooth) return e.id;
    const bool whole = t->rgba.size() >= static_cast<size_t>(t->width) * static_cast<size_t>(t->height) * 4;
    // Without pixels of its own: only some regions changed, or (drawn on demand) the texture is put
    // together from its regions when this cache has none of it or another cache took the changes.
    const bool patchesOnly = !whole && !fresh && !t->patches.empty();
    const bool assemble = !whole && !patchesOnly && t->fill;
    // With nothing to upload, the entry is dropped and the plain white texture stands in, so a
    // later call starts afresh.
    if (!whole && !patchesOnly && !assemble) {
        if (e.id != 0) glDeleteTextures(1, &e.id);
        textures_.erase(t.get());
        return white_;
    }
    if (e.id == 0) glGenTextures(1, &e.id);
    glBindTexture(GL_TEXTURE_2D, e.id);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    if (whole) {
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, t->width, t->height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                     t->rgba.data());
        // The full pixels have just been sent, so pending regions are dropped instead of being
        // drawn over them.
        t->patches.clear();
    } else if (assemble) {
        // Emptied first, so that the loop below uploads just the regions that fill leaves behind.
        t->patches.clear();
        t->fill(*t);
        // Passing no data reserves the storage with undefined contents, hence the clearing that
        // follows.
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, t->width, t->height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
        // Clear (transparent) a band at a time, so that no whole-sized buffer is needed.
        const int band = std::max(1, std::min(t->height, (1 << 20) / (t->width * 4)));
        // A band holds about 1 MiB: a texture 2048 wide takes 8192 bytes per row, so 128 rows. A
        // height of 300 is then cleared in bands of 128, 128 and 44.
        const std::vector<std::uint8_t> clear(static_cast<size_t>(t->width) * static_cast<size_t>(band) * 4,
                                              0);
        for (int y = 0; y < t->height; y += band)
            glTexSubImage2D(GL_TEXTURE_2D, 0, 0, y, t->width, std::min(band, t->height - y), GL_RGBA,
                            GL_UNSIGNED_BYTE, clear.data());
    }
    // A region with too few bytes for its size is skipped, since OpenGL would read beyond its
    // data.
    for (const Texture::Patch& p : t->patches)
        if (p.rgba.size() >= static_cast<size_t>(p.width) * static_cast<size_t>(p.height) * 4)
            glTexSubImage2D(GL_TEXTURE_2D, 0, p.x, p.y, p.width, p.height, GL_RGBA, GL_UNSIGNED_BYTE,
                            p.rgba.data());
    t->patches.clear();
    const GLint filter = t->smooth ? GL_LINEAR : GL_NEAREST;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    // Clamping keeps filtered samples at a border from picking up colour from the opposite side.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    e.owner = t;
    // Noted after the upload, so the entry describes what the GPU now holds and the next call can
    // return early.
    e.revision = t->revision;
    e.smooth = t->smooth;
    return e.id;
}

void GpuCache::PruneTextures() {
    for (auto it = textures_.begin(); it != textures_.end();) {
        // The cache holds only weak references, so it does not keep textures alive; without this
        // pass their GPU copies would remain until Release.
        if (it->second.owner.expired()) {
            glDeleteTextures(1, &it->second.id);
            it = textures_.erase(it);
        } else {
            ++it;
        }
    }
}

// A vertex array streaming position (2 or 3 floats), uv and colour from one buffer.
void MakeStreamVao(GLuint& vao, GLuint& vbo, int positionSize, GLsizei stride) {
    glGenVertexArrays(1, &vao);
    glBindVertexArray(vao);
    glGenBuffers(1, &vbo);
    glBindBuffer(GL_ARRAY_BUFFER, vbo);
    // The fields follow one another without gaps. With 3 position floats, uv starts at byte 12 and
    // colour at byte 20; with 2, at bytes 8 and 16. The stride must cover at least positionSize +
    // 6 floats.
    const auto floatBytes = static_cast<std::uintptr_t>(sizeof(float));
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, positionSize, GL_FLOAT, GL_FALSE, stride, nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(static_cast<std::uintptr_t>(positionSize) * floatBytes));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(
        2, 4, GL_FLOAT, GL_FALSE, stride,
        reinterpret_cast<void*>(static_cast<std::uintptr_t>(positionSize + 2) * floatBytes));
    glBindVertexArray(0);
}

} // namespace engine
