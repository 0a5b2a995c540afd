/*
 * Builds the primitive meshes and checks their geometry vertex by vertex and triangle by triangle,
 * without needing a world or a graphics context. One test applies the same rules to each shape;
 * the other undoes the capsule's squeeze into the unit box to check that its ends are true half
 * spheres.
 */
#include "engine/render/Mesh.h"

#include <gtest/gtest.h>

namespace {

using engine::MeshData;
using engine::PrimitiveMesh;
using engine::Vector3;

// Every shape fills the unit box, has unit normals pointing away from its inside and triangles
// that run counter-clockwise seen from outside (cross product against the normal in this space).
TEST(MeshTest, ShapesFillTheUnitBoxWithOutwardNormalsAndFrontFacingTriangles) {
    struct Case {
        const char* name;
        PrimitiveMesh shape;
        // Passed to Build for each shape; the capsule's row is the one that departs from 2.
        float capsuleHeight;
    };
    const Case cases[] = {{"box", PrimitiveMesh::Box, 2},
                          {"sphere", PrimitiveMesh::Sphere, 2},
                          {"cylinder", PrimitiveMesh::Cylinder, 2},
                          {"capsule", PrimitiveMesh::Capsule, 2.4f},
                          {"quad", PrimitiveMesh::Quad, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MeshData m = engine::Meshes::Build(c.shape, c.capsuleHeight);
        ASSERT_FALSE(m.indices.empty());
        ASSERT_EQ(m.indices.size() % 3, 0u);
        // The limits start inverted, so the first vertex replaces both.
        Vector3 lo(1e9f), hi(-1e9f);
        for (const auto& v : m.vertices) {
            lo = glm::min(lo, v.position);
            hi = glm::max(hi, v.position);
            EXPECT_NEAR(glm::length(v.normal), 1.0f, 1e-4f);
            if (c.shape == PrimitiveMesh::Quad) {
                EXPECT_EQ(v.normal, Vector3(0, 0, -1)) << "faces the camera";
            } else if (glm::length(v.position) > 1e-4f) {
                // The shapes are centred on the origin, so an outward normal leans the same way as
                // the position. A vertex at the centre itself has no such direction and is
                // skipped.
                EXPECT_GT(glm::dot(v.normal, v.position), 0.0f) << "inward normal";
            }
        }
        // The quad is flat at z = 0; the other shapes reach 0.5 both ways.
        float depth = c.shape == PrimitiveMesh::Quad ? 0.0f : 0.5f;
        EXPECT_NEAR(lo.x, -0.5f, 1e-4f);
        EXPECT_NEAR(hi.y, 0.5f, 1e-4f);
        EXPECT_NEAR(lo.z, -depth, 1e-4f);
        EXPECT_NEAR(hi.z, depth, 1e-4f);
        for (size_t i = 0; i < m.indices.size(); i += 3) {
            const auto& a = m.vertices[m.indices[i]];
            const auto& b = m.vertices[m.indices[i + 1]];
            const auto& d = m.vertices[m.indices[i + 2]];
            Vector3 cross = glm::cross(b.position - a.position, d.position - a.position);
            // Tested first because a triangle without area has a zero cross product, which the
            // next check would report as back-facing.
            ASSERT_GT(glm::length(cross), 0.0f) << "degenerate triangle " << i / 3;
            // Front-facing means the cross product points against the normals here. Summing the
            // three corners gives one direction even where a curved surface turns between them.
            ASSERT_LT(glm::dot(cross, a.normal + b.normal + d.normal), 0.0f)
                << "back-facing triangle " << i / 3;
        }
    }
}

TEST(MeshTest, CapsuleEndsStayRoundWhenScaledToItsProportions) {
    // A capsule 1 wide and 3 tall: after scaling y by 3, points of its ends lie 0.5 from the end centres.
    MeshData m = engine::Meshes::Capsule(3.0f);
    for (const auto& v : m.vertices) {
        // Stretching turns the height from -0.5..0.5 into -1.5..1.5. Ends of radius 0.5 leave the
        // straight part between -1 and 1.
        Vector3 p = v.position * Vector3(1, 3, 1);
        if (std::abs(p.y) <= 1.0f) {
            EXPECT_NEAR(std::hypot(p.x, p.z), 0.5f, 1e-3f); // the straight part
        } else {
            Vector3 centre(0, p.y > 0 ? 1.0f : -1.0f, 0);
            EXPECT_NEAR(glm::length(p - centre), 0.5f, 1e-3f);
        }
    }
}

} // namespace
