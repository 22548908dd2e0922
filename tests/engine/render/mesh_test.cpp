/*
 * Checks the geometry of the built-in shapes, the joining of meshes and the detection of bad
 * indices. The parameterised test runs the same checks on each shape, and the other handles facing
 * directions, a mirrored part and invalid data. Both derive a face direction from the vertex order
 * through a cross product, since that order decides which side is visible. No TestProcess is
 * needed here.
 */
#include <gtest/gtest.h>

#include "engine/render/Mesh.h"

using namespace eng;

struct PrimitiveCase {
    const char* name;
    Vector3 size;   // expected bounds size
    bool closed;    // a solid around its centre: every face points away from it
};

class RenderMeshPrimitive : public ::testing::TestWithParam<PrimitiveCase> {};

TEST_P(RenderMeshPrimitive, ValidBoundedAndFacingOut) {
    const PrimitiveCase& c = GetParam();
    auto m = Mesh::Primitive(c.name);
    // The mesh is dereferenced from here on, so a null result has to end the test.
    ASSERT_NE(m, nullptr);
    std::string why;
    EXPECT_TRUE(m->IsValid(&why)) << why;
    EXPECT_GT(m->triangleCount(), 0);
    EXPECT_EQ(m->normals.size(), m->vertices.size());
    EXPECT_EQ(m->uv.size(), m->vertices.size());
    const Vector3 s = m->bounds().size();
    EXPECT_NEAR(s.x, c.size.x, 1e-4f) << c.name;
    EXPECT_NEAR(s.y, c.size.y, 1e-4f) << c.name;
    EXPECT_NEAR(s.z, c.size.z, 1e-4f) << c.name;
    for (int t = 0; t < m->triangleCount(); ++t) {
        const Vector3 a = m->vertices[m->triangles[t * 3]], b = m->vertices[m->triangles[t * 3 + 1]],
                      d = m->vertices[m->triangles[t * 3 + 2]];
        // Its length is twice the triangle's area, so the comparisons with 0 below also reject
        // triangles collapsed to a line or point.
        const Vector3 face = glm::cross(b - a, d - a);
        // One corner's normal is enough: on curved shapes it leans away from the face direction
        // but must stay within 90 degrees of it.
        const Vector3 n = m->normals[m->triangles[t * 3]];
        // the winding agrees with the normals, and on solids the normals point outwards
        EXPECT_GT(glm::dot(face, n), 0) << c.name << " triangle " << t;
        if (c.closed) {
            // Compares the face with the direction from the centre to the triangle's middle. On a
            // flat shape the centre lies in the surface and this would be 0, hence the flag.
            EXPECT_GT(glm::dot(face, (a + b + d) / 3.0f - m->bounds().center), 0) << c.name << " triangle " << t;
        }
    }
}

// Flat shapes have size 0 along one axis. The lambda names each test after its shape, so names
// must be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(Render, RenderMeshPrimitive,
                         ::testing::Values(PrimitiveCase{"Cube", {1, 1, 1}, true}, PrimitiveCase{"Sphere", {1, 1, 1}, true},
                                           PrimitiveCase{"Cylinder", {1, 2, 1}, true}, PrimitiveCase{"Capsule", {1, 2, 1}, true},
                                           PrimitiveCase{"Cone", {1, 1, 1}, true}, PrimitiveCase{"Plane", {10, 0, 10}, false},
                                           PrimitiveCase{"Quad", {1, 1, 0}, false}, PrimitiveCase{"Disc", {1, 0, 1}, false},
                                           PrimitiveCase{"Ring", {1, 0, 1}, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(RenderMesh, FlatShapesFaceTheirStatedSideAndAppendKeepsWinding) {
    // the plane, disc and ring face up; the quad faces a camera looking along +Z
    for (const char* n : {"Plane", "Disc", "Ring"}) {
        auto flat = Mesh::Primitive(n);
        for (const auto& v : flat->normals) EXPECT_EQ(v, (Vector3{0, 1, 0})) << n;
    }
    auto quad = Mesh::Quad();
    for (const auto& v : quad->normals) EXPECT_EQ(v, (Vector3{0, 0, -1}));
    EXPECT_EQ(Mesh::Primitive("Teapot"), nullptr);

    // a prop built from a mirrored part keeps its faces pointing out
    Mesh prop;
    auto cube = Mesh::Cube();
    // The scale applies first: x 0.5 becomes -0.5, then 1.5. Mirroring reverses the winding, so
    // Append has to turn each triangle round again for the check below to hold.
    prop.Append(*cube, glm::translate(Matrix4(1), Vector3{2, 0, 0}) * glm::scale(Matrix4(1), Vector3{-1, 1, 1}));
    ASSERT_TRUE(prop.IsValid());
    EXPECT_NEAR(prop.bounds().center.x, 2.0f, 1e-5f);
    for (int t = 0; t < prop.triangleCount(); ++t) {
        const Vector3 a = prop.vertices[prop.triangles[t * 3]], b = prop.vertices[prop.triangles[t * 3 + 1]],
                      d = prop.vertices[prop.triangles[t * 3 + 2]];
        EXPECT_GT(glm::dot(glm::cross(b - a, d - a), (a + b + d) / 3.0f - Vector3{2, 0, 0}), 0);
    }
    Mesh bad;
    bad.vertices = {{0, 0, 0}};
    // With one vertex the sole valid index is 0, so the 1 is out of range.
    bad.triangles = {0, 0, 1};
    std::string why;
    EXPECT_FALSE(bad.IsValid(&why));
    EXPECT_NE(why.find("outside"), std::string::npos);
}
