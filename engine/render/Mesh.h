#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/math/Math.h"
#include "engine/render/Bounds.h"

namespace eng {

/// Triangles with per-vertex positions, normals, colours and texture coordinates. A triangle
/// (a, b, c) faces the side cross(b - a, c - a) points to; seen from that side it runs clockwise
/// on screen (the view flips z), so a GL backend sets glFrontFace(GL_CW). Every change bumps version() so the backend uploads it again.
class Mesh : public std::enable_shared_from_this<Mesh> {
public:
    std::string name;
    std::string assetPath;  // resource path it was loaded or registered under
    std::vector<Vector3> vertices;
    std::vector<Vector3> normals;
    std::vector<Color> colors;  // empty = white
    std::vector<Vector2> uv;
    std::vector<uint32_t> triangles;

    Bounds bounds() const { return bounds_; }
    int vertexCount() const { return static_cast<int>(vertices.size()); }
    int triangleCount() const { return static_cast<int>(triangles.size() / 3); }
    uint64_t version() const { return version_; }

    /// Call after editing the arrays: recomputes the bounds and bumps the version.
    void Apply();
    void RecalculateNormals();
    void RecalculateBounds();
    void Clear();
    /// Appends another mesh moved by `m` (normals turned with it), for building props from parts.
    void Append(const Mesh& other, const Matrix4& m = Matrix4(1.0f), const Color* tint = nullptr);
    /// Every index is inside the vertex list and the optional arrays match it.
    bool IsValid(std::string* why = nullptr) const;

    mutable uint64_t backendHandle = 0;

    // Primitives, centred on the origin, unit sized unless stated.
    static std::shared_ptr<Mesh> Cube(Vector3 size = {1, 1, 1});
    static std::shared_ptr<Mesh> Sphere(float radius = 0.5f, int segments = 16, int rings = 12);
    /// Along Y, from -height/2 to height/2.
    static std::shared_ptr<Mesh> Cylinder(float radius = 0.5f, float height = 2.0f, int segments = 16);
    static std::shared_ptr<Mesh> Capsule(float radius = 0.5f, float height = 2.0f, int segments = 16, int rings = 8);
    /// Base at -height/2, tip at +height/2.
    static std::shared_ptr<Mesh> Cone(float radius = 0.5f, float height = 1.0f, int segments = 16);
    /// In the XZ plane facing +Y.
    static std::shared_ptr<Mesh> Plane(float width = 10.0f, float depth = 10.0f, int subdivisions = 1);
    /// In the XY plane facing -Z (towards a camera looking along +Z).
    static std::shared_ptr<Mesh> Quad(float width = 1.0f, float height = 1.0f);
    /// In the XZ plane facing +Y.
    static std::shared_ptr<Mesh> Disc(float radius = 0.5f, int segments = 32);
    /// A flat ring in the XZ plane facing +Y; u runs around, v from inner to outer edge.
    static std::shared_ptr<Mesh> Ring(float innerRadius = 0.4f, float outerRadius = 0.5f, int segments = 32);

    /// "Cube", "Sphere", "Cylinder", "Capsule", "Cone", "Plane", "Quad", "Disc", "Ring" with default sizes; null otherwise.
    static std::shared_ptr<Mesh> Primitive(const std::string& name);

private:
    Bounds bounds_;
    uint64_t version_ = 1;
};

}  // namespace eng
