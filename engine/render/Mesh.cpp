/*
 * Builds the vertices and indices of the procedural shapes. Build picks a shape and its level of
 * detail; the round shapes describe a profile that AddRevolution sweeps about y, while flat parts
 * are laid out corner by corner. Vertices are added first and their indices then go to
 * AddTriangle, which settles the winding from the normals, so callers may list corners in either
 * order but must have correct normals in place.
 */
#include "engine/render/Mesh.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {

namespace {

constexpr float kPi = std::numbers::pi_v<float>;

// Adds a triangle, ordered so that it runs counter-clockwise on screen when seen from the side its
// normals face. In this left-handed space that means cross(b - a, c - a) points against the normal.
void AddTriangle(MeshData& m, std::uint32_t a, std::uint32_t b, std::uint32_t c) {
    const Vector3& pa = m.vertices[a].position;
    const Vector3& pb = m.vertices[b].position;
    const Vector3& pc = m.vertices[c].position;
    // The summed corner normals stand for the outward side, so flat and curved faces use one test.
    // For the quad's first triangle the cross product is (0, 0, 1) and the sum (0, 0, -3): the dot
    // is negative and the order stays.
    Vector3 n = m.vertices[a].normal + m.vertices[b].normal + m.vertices[c].normal;
    if (glm::dot(glm::cross(pb - pa, pc - pa), n) > 0) std::swap(b, c);
    m.indices.insert(m.indices.end(), {a, b, c});
}

std::uint32_t AddVertex(MeshData& m, Vector3 p, Vector3 n, Vector2 uv) {
    m.vertices.push_back(Vertex3D{p, n, uv});
    return static_cast<std::uint32_t>(m.vertices.size() - 1);
}

// A ring-and-band surface of revolution about y: profile(i) gives (radius, y, normal radius, normal y).
template <typename Profile> void AddRevolution(MeshData& m, int segments, int rows, Profile profile) {
    // Indices are offset by what the mesh already holds, so several parts can share one mesh.
    const auto base = static_cast<std::uint32_t>(m.vertices.size());
    for (int r = 0; r <= rows; ++r) {
        Vector4 p = profile(r);
        if (std::abs(p.x) < 1e-6f) p.x = 0; // close the poles exactly
        // The loop includes s = segments, repeating the first column at the seam so that u can
        // reach 1 there instead of jumping back to 0. With 32 segments a ring has 33 vertices.
        for (int s = 0; s <= segments; ++s) {
            float a = 2.0f * kPi * static_cast<float>(s) / static_cast<float>(segments);
            float ca = std::cos(a), sa = std::sin(a);
            Vector3 n = Vector3(p.z * ca, p.w, p.z * sa);
            float len = glm::length(n);
            AddVertex(m, Vector3(p.x * ca, p.y, p.x * sa),
                      len > 0 ? n / len : Vector3(0, p.w >= 0 ? 1 : -1, 0),
                      Vector2(static_cast<float>(s) / static_cast<float>(segments),
                              static_cast<float>(r) / static_cast<float>(rows)));
        }
    }
    const auto stride = static_cast<std::uint32_t>(segments + 1);
    for (int r = 0; r < rows; ++r) {
        for (int s = 0; s < segments; ++s) {
            std::uint32_t i0 = base + static_cast<std::uint32_t>(r) * stride + static_cast<std::uint32_t>(s);
            std::uint32_t i1 = i0 + 1, i2 = i0 + stride, i3 = i2 + 1;
            // Skip the slivers that collapse at a pole.
            if (m.vertices[i0].position != m.vertices[i1].position) AddTriangle(m, i0, i1, i2);
            if (m.vertices[i2].position != m.vertices[i3].position) AddTriangle(m, i1, i3, i2);
        }
    }
}

// Builds a fan around a centre vertex. The rim gets its own vertices with the cap's flat normal,
// because sharing the side's would smooth the shading across the edge. The sign of y picks the way
// the cap faces.
void AddCap(MeshData& m, int segments, float y, float radius) {
    Vector3 n(0, y > 0 ? 1.0f : -1.0f, 0);
    std::uint32_t centre = AddVertex(m, Vector3(0, y, 0), n, Vector2(0.5f, 0.5f));
    std::uint32_t first = static_cast<std::uint32_t>(m.vertices.size());
    for (int s = 0; s <= segments; ++s) {
        float a = 2.0f * kPi * static_cast<float>(s) / static_cast<float>(segments);
        AddVertex(m, Vector3(radius * std::cos(a), y, radius * std::sin(a)), n,
                  Vector2(0.5f + 0.5f * std::cos(a), 0.5f + 0.5f * std::sin(a)));
    }
    for (int s = 0; s < segments; ++s)
        AddTriangle(m, centre, first + static_cast<std::uint32_t>(s),
                    first + static_cast<std::uint32_t>(s) + 1);
}

} // namespace

MeshData Meshes::Build(PrimitiveMesh shape, float capsuleHeight, int segments) {
    segments = std::clamp(segments, kMinSegments, kFullSegments);
    switch (shape) {
    case PrimitiveMesh::Box:
        return Box();
    case PrimitiveMesh::Capsule:
        // At 32 segments a capsule end has 8 rings and a sphere 16; at the minimum of 8 segments
        // they have 2 and 4.
        return Capsule(capsuleHeight, segments, std::max(2, segments / 4));
    case PrimitiveMesh::Sphere:
        return Sphere(segments, std::max(4, segments / 2));
    case PrimitiveMesh::Cylinder:
        return Cylinder(segments);
    case PrimitiveMesh::Quad:
        return Quad();
    }
    return Box();
}

MeshData Meshes::Box() {
    MeshData m;
    const Vector3 normals[6] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
    for (const Vector3& n : normals) {
        // Two axes spanning the face.
        Vector3 u = std::abs(n.y) > 0.5f ? Vector3(1, 0, 0) : Vector3(0, 1, 0);
        // For n = (1, 0, 0), u is (0, 1, 0) and v is (0, 0, 1), so the first corner is (0.5, -0.5,
        // -0.5). Each face has its own four corners, which keeps its normals flat.
        Vector3 v = glm::cross(n, u);
        Vector3 c = n * 0.5f;
        auto base = static_cast<std::uint32_t>(m.vertices.size());
        const float corners[4][2] = {{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}};
        for (const auto& k : corners)
            AddVertex(m, c + u * k[0] + v * k[1], n, Vector2(k[0] + 0.5f, 0.5f - k[1]));
        AddTriangle(m, base, base + 1, base + 2);
        AddTriangle(m, base, base + 2, base + 3);
    }
    return m;
}

MeshData Meshes::Sphere(int segments, int rings) {
    MeshData m;
    AddRevolution(m, segments, rings, [rings](int r) {
        float phi = kPi * static_cast<float>(r) / static_cast<float>(rings); // 0 at the bottom pole
        float radius = 0.5f * std::sin(phi), y = -0.5f * std::cos(phi);
        return Vector4(radius, y, std::sin(phi), -std::cos(phi));
    });
    return m;
}

MeshData Meshes::Cylinder(int segments) {
    MeshData m;
    AddRevolution(m, segments, 1, [](int r) { return Vector4(0.5f, r == 0 ? -0.5f : 0.5f, 1.0f, 0.0f); });
    AddCap(m, segments, 0.5f, 0.5f);
    AddCap(m, segments, -0.5f, 0.5f);
    return m;
}

MeshData Meshes::Capsule(float heightOverWidth, int segments, int capRings) {
    MeshData m;
    // In units of the width: radius 0.5, straight part h - 1; then scaled to a height of 1.
    const float h = std::max(1.0f, heightOverWidth);
    const float straight = h - 1.0f;
    // Each half-sphere has capRings + 1 rings, equator included, and the band between the two
    // equators is the straight side. With 8 cap rings and h = 2, ring 8 lies at y = -0.5, ring 9
    // at 0.5, and the poles at -1 and 1.
    const int rows = capRings * 2 + 1;
    AddRevolution(m, segments, rows, [&](int r) {
        float phi;
        float y;
        if (r <= capRings) {
            phi = 0.5f * kPi * static_cast<float>(r) / static_cast<float>(capRings);
            y = -0.5f * straight - 0.5f * std::cos(phi);
        } else {
            phi = 0.5f * kPi * (1.0f + static_cast<float>(r - capRings - 1) / static_cast<float>(capRings));
            y = 0.5f * straight - 0.5f * std::cos(phi);
        }
        return Vector4(0.5f * std::sin(phi), y, std::sin(phi), -std::cos(phi));
    });
    // Squash y into -0.5..0.5; the renderer's (width, height, depth) scale restores the proportions.
    for (Vertex3D& v : m.vertices) {
        v.position.y /= h;
        // Normals scale inversely to positions, so y is multiplied where the position was divided,
        // and the length is then restored. Otherwise they would tilt off the squashed surface.
        v.normal.y *= h;
        v.normal = glm::normalize(v.normal);
    }
    return m;
}

MeshData Meshes::Quad() {
    MeshData m;
    const Vector3 n(0, 0, -1);
    // The bottom corners take v = 1 and the top ones v = 0, so v runs downwards.
    AddVertex(m, Vector3(-0.5f, -0.5f, 0), n, Vector2(0, 1));
    AddVertex(m, Vector3(0.5f, -0.5f, 0), n, Vector2(1, 1));
    AddVertex(m, Vector3(0.5f, 0.5f, 0), n, Vector2(1, 0));
    AddVertex(m, Vector3(-0.5f, 0.5f, 0), n, Vector2(0, 0));
    AddTriangle(m, 0, 1, 2);
    AddTriangle(m, 0, 2, 3);
    return m;
}

} // namespace engine
