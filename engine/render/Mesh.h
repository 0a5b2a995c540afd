#pragma once

#include "engine/core/Types.h"
#include "engine/render/MeshRenderer.h"

#include <cstdint>
#include <vector>

namespace engine {

/// One corner of a lit surface: position, outward normal and texture coordinates.
struct Vertex3D {
    Vector3 position;
    Vector3 normal;
    Vector2 uv;
};

/// Triangles of a shape in local units, in engine space (left-handed, y up). Seen from outside,
/// every triangle runs counter-clockwise on screen.
struct MeshData {
    /// Corners.
    std::vector<Vertex3D> vertices;
    /// Three corner indices per triangle.
    std::vector<std::uint32_t> indices;
};

/// Builds the procedural shapes, each filling the box from -0.5 to 0.5 on every axis.
/// A capsule is that tall compared to its width: `capsuleHeight` is height ÷ width (at least 1),
/// so its round ends stay round when the renderer scales it by (width, width, depth).
class Meshes {
public:
    /// Segments around a round shape at full detail, and the fewest a small one is drawn with.
    static constexpr int kFullSegments = 32;
    static constexpr int kMinSegments = 8;

    /// The shape's triangles at unit size; round shapes with that many segments around (sphere
    /// rings and capsule end rings in proportion: half and a quarter of them).
    static MeshData Build(PrimitiveMesh shape, float capsuleHeight = 2.0f, int segments = kFullSegments);
    /// A box with flat faces.
    static MeshData Box();
    /// A sphere of latitude and longitude bands.
    static MeshData Sphere(int segments = 32, int rings = 16);
    /// A cylinder along y with flat caps.
    static MeshData Cylinder(int segments = 32);
    /// A capsule along y: a cylinder with half-sphere ends.
    static MeshData Capsule(float heightOverWidth, int segments = 32, int capRings = 8);
    /// A square in the xy plane facing the camera (normal -z).
    static MeshData Quad();
};

} // namespace engine
