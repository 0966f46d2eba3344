/*
 * Checks generated primitive meshes, the recalculation of normals and bounds, and the validity
 * test for mesh data. Winding is the thread through the tests: the cross product of a triangle's
 * edges must point the way its front faces, and the stored normals must agree with it. The
 * remaining tests build small meshes by hand, where the right result can be worked out or exactly
 * one rule is broken.
 */
#include <gtest/gtest.h>

#include "platform/render/Mesh.h"

using namespace platform;

namespace {

// The expected result for one primitive; size is the full extent along each axis, zero where the
// shape is flat.
struct PrimitiveCase {
    PrimitiveType type;
    const char* name;
    Vector3 size;
    bool closed;  // a solid whose faces all point away from its centre
};

const PrimitiveCase kPrimitives[] = {
    {PrimitiveType::Cube, "Cube", {1, 1, 1}, true},
    {PrimitiveType::Sphere, "Sphere", {1, 1, 1}, true},
    {PrimitiveType::Capsule, "Capsule", {1, 2, 1}, true},
    {PrimitiveType::Cylinder, "Cylinder", {1, 2, 1}, true},
    {PrimitiveType::Plane, "Plane", {10, 0, 10}, false},
    {PrimitiveType::Quad, "Quad", {1, 1, 0}, false},
};

// Here t is the index of the triangle's first corner in the triangles array, so it moves in steps
// of 3. The result is not normalised: its length is twice the triangle's area, and zero if the
// corners lie on one line.
Vector3 FaceNormal(const Mesh& m, size_t t) {
    const Vector3& a = m.vertices[m.triangles[t]];
    const Vector3& b = m.vertices[m.triangles[t + 1]];
    const Vector3& c = m.vertices[m.triangles[t + 2]];
    return Vector3::Cross(b - a, c - a);
}

TEST(MeshTest, PrimitivesHaveTheirSizeAndFaceOutward) {
    for (const PrimitiveCase& p : kPrimitives) {
        SCOPED_TRACE(p.name);
        auto mesh = Mesh::CreatePrimitive(p.type);
        ASSERT_TRUE(mesh);
        EXPECT_EQ(mesh->name, p.name);
        EXPECT_TRUE(mesh->IsValid());
        EXPECT_EQ(mesh->normals.size(), mesh->vertexCount());
        EXPECT_EQ(mesh->uv.size(), mesh->vertexCount());
        EXPECT_GT(mesh->triangleCount(), 0u);
        // The shape must be centred on the origin; the outward check below relies on it.
        EXPECT_EQ(mesh->bounds.center, Vector3::zero);
        Vector3 size = mesh->bounds.size();
        EXPECT_NEAR(size.x, p.size.x, 1e-4f);
        EXPECT_NEAR(size.y, p.size.y, 1e-4f);
        EXPECT_NEAR(size.z, p.size.z, 1e-4f);

        for (size_t t = 0; t < mesh->triangles.size(); t += 3) {
            Vector3 face = FaceNormal(*mesh, t);
            ASSERT_GT(face.sqrMagnitude(), 0.0f) << "degenerate triangle " << t / 3;
            // Corners' normals agree with the winding (clockwise seen from the front).
            for (int k = 0; k < 3; ++k) {
                ASSERT_GT(Vector3::Dot(face, mesh->normals[mesh->triangles[t + k]]), 0.0f) << "triangle " << t / 3;
            }
            if (p.closed) {
                // With the shape's centre at the origin, the centroid is also the direction
                // outward from it, so a positive dot product means that the face points away from
                // the centre.
                Vector3 centroid = (mesh->vertices[mesh->triangles[t]] + mesh->vertices[mesh->triangles[t + 1]] +
                                    mesh->vertices[mesh->triangles[t + 2]]) / 3.0f;
                ASSERT_GT(Vector3::Dot(face, centroid), 0.0f) << "triangle " << t / 3 << " faces inward";
            }
        }
    }
}

TEST(MeshTest, PlaneFacesUpAndQuadFacesBack) {
    auto plane = Mesh::Plane();
    auto quad = Mesh::Quad();
    EXPECT_EQ(Vector3(FaceNormal(*plane, 0).normalized()), Vector3::up);
    EXPECT_EQ(Vector3(FaceNormal(*quad, 0).normalized()), Vector3::back);
    EXPECT_EQ(quad->vertexCount(), 4u);
    EXPECT_EQ(quad->triangleCount(), 2u);
}

TEST(MeshTest, RecalculateNormalsWeighsFacesByArea) {
    Mesh m;
    // Two triangles sharing vertex 0: a large one in the x-z plane facing up, a small one facing -z.
    m.vertices = {{0, 0, 0}, {0, 0, 4}, {4, 0, 0}, {1, 0, 0}, {0, 1, 0}};
    // The cross products are (0, 16, 0) for the large face and (0, 0, -1) for the small one.
    // Weighted by area, vertex 0 gets a y 16 times its -z, which passes the factor of 10 below;
    // equal weights would make the two equal and fail.
    m.triangles = {0, 1, 2, 0, 4, 3};
    m.RecalculateNormals();
    ASSERT_EQ(m.normals.size(), 5u);
    EXPECT_EQ(m.normals[1], Vector3::up);
    EXPECT_EQ(m.normals[4], Vector3::back);
    EXPECT_GT(m.normals[0].y, -m.normals[0].z * 10);  // the large face dominates
    EXPECT_NEAR(m.normals[0].magnitude(), 1.0f, 1e-5f);
}

TEST(MeshTest, RecalculateBoundsAndClear) {
    Mesh m;
    m.vertices = {{-1, 2, 0}, {3, -2, 5}};
    m.RecalculateBounds();
    EXPECT_EQ(m.bounds.min(), Vector3(-1, -2, 0));
    EXPECT_EQ(m.bounds.max(), Vector3(3, 2, 5));
    // Taken after the bounds were recalculated, so the rise must come from Clear itself.
    auto before = m.version();
    m.Clear();
    EXPECT_EQ(m.vertexCount(), 0u);
    EXPECT_EQ(m.bounds.size(), Vector3::zero);
    EXPECT_GT(m.version(), before);
}

TEST(MeshTest, IndicesAreThirtyTwoBit) {
    Mesh m;
    const std::uint32_t count = 70000;  // more than 16-bit indices can name
    // Normals and uvs stay empty here, which IsValid accepts; it objects to them when their count
    // differs from the vertices.
    m.vertices.resize(count);
    m.triangles = {0, count - 2, count - 1};
    EXPECT_TRUE(m.IsValid());
    EXPECT_EQ(m.triangles[2], 69999u);
}

TEST(MeshTest, IsValidFindsBrokenMeshes) {
    struct Case {
        const char* label;
        Mesh mesh;
    };
    std::vector<Case> cases(4);
    for (auto& c : cases) {
        // Each case starts as the same valid triangle and then breaks one rule, so a failure
        // points to that rule.
        c.mesh.vertices = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
        c.mesh.triangles = {0, 1, 2};
    }
    cases[0].label = "index past the vertices";
    // Three vertices allow the indices 0 to 2, so 3 is the first one out of range.
    cases[0].mesh.triangles[2] = 3;
    cases[1].label = "incomplete triangle";
    cases[1].mesh.triangles.push_back(0);
    cases[2].label = "normals of another count";
    cases[2].mesh.normals = {Vector3::up};
    cases[3].label = "uvs of another count";
    cases[3].mesh.uv = {Vector2::zero, Vector2::zero};
    for (const auto& c : cases) {
        EXPECT_FALSE(c.mesh.IsValid()) << c.label;
        // colliders and the navigation baker hold the mesh as its geometry and ask the same
        EXPECT_FALSE(static_cast<const MeshGeometry&>(c.mesh).IsValid()) << c.label;
    }
}

}  // namespace
