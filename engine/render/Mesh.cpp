/*
 * Edits vertex and index arrays and generates the stock shapes from formulas. A shape function
 * pushes vertices into a Builder, which hands back their indices, chooses the winding of a
 * triangle from its vertex normals and finishes in Done. Done calls Apply, which brings the cached
 * bounds and the version back in line with the arrays; Append and Clear end the same way. Append
 * merges another mesh into this one under a matrix, and Bounds::Transformed does the matching job
 * for a box.
 */
#include "engine/render/Mesh.h"

#include <algorithm>
#include <cmath>

namespace eng {

// Moves the eight corners by m and boxes the results, so the answer encloses the turned box and
// can be larger than a tight fit: a unit cube turned 45 degrees about Y gets x and z extents of
// about 0.707 instead of 0.5. The w of the product is dropped, so m should be affine.
Bounds Bounds::Transformed(const Matrix4& m) const {
    Bounds out;
    bool first = true;
    for (int i = 0; i < 8; ++i) {
        // The three low bits of i pick the signs: i = 5 is binary 101 and gives +x, -y, +z.
        Vector3 corner = center + Vector3{(i & 1) ? extents.x : -extents.x, (i & 2) ? extents.y : -extents.y,
                                          (i & 4) ? extents.z : -extents.z};
        Vector3 p = Vector3(m * Vector4(corner, 1.0f));
        if (first) {
            out.center = p;
            first = false;
        } else {
            out.Encapsulate(p);
        }
    }
    return out;
}

void Mesh::Apply() {
    RecalculateBounds();
    ++version_;
}

// Leaves version_ alone; Apply is the call that does both. The early return for an empty mesh
// keeps vertices[0] from being read when there is none.
void Mesh::RecalculateBounds() {
    if (vertices.empty()) {
        bounds_ = Bounds{};
        return;
    }
    Vector3 mn = vertices[0], mx = vertices[0];
    for (const auto& v : vertices) {
        mn = glm::min(mn, v);
        mx = glm::max(mx, v);
    }
    bounds_.SetMinMax(mn, mx);
}

// Adds up the face normals around each vertex and normalizes the sum. Vertices shared by several
// triangles come out smooth, while duplicated vertices keep a hard edge. Positions do not move, so
// the bounds stay valid and only the version is bumped.
void Mesh::RecalculateNormals() {
    normals.assign(vertices.size(), Vector3{0, 0, 0});
    for (size_t t = 0; t + 2 < triangles.size(); t += 3) {
        uint32_t a = triangles[t], b = triangles[t + 1], c = triangles[t + 2];
        // A triangle with a bad index is skipped whole, before its positions are read.
        if (a >= vertices.size() || b >= vertices.size() || c >= vertices.size()) continue;
        // Left unnormalized on purpose of weighting: the cross product is twice the triangle's
        // area long, so large faces pull the shared normal more than small ones.
        Vector3 n = glm::cross(vertices[b] - vertices[a], vertices[c] - vertices[a]);
        normals[a] += n;
        normals[b] += n;
        normals[c] += n;
    }
    for (auto& n : normals) n = math::Normalized(n);
    ++version_;
}

// Empties the arrays but keeps name and assetPath. The version goes on counting up rather than
// restarting, so the emptied mesh still shows as changed.
void Mesh::Clear() {
    vertices.clear();
    normals.clear();
    colors.clear();
    uv.clear();
    triangles.clear();
    Apply();
}

void Mesh::Append(const Mesh& o, const Matrix4& m, const Color* tint) {
    // Taken before anything is pushed: the appended indices are shifted by it, so index 2 of o
    // becomes 12 when this mesh already has 10 vertices.
    const uint32_t base = static_cast<uint32_t>(vertices.size());
    // Normals need the inverse transpose to stay perpendicular under uneven scale: with scale (2,
    // 1, 1) a normal (1, 1, 0) turns into (0.5, 1, 0) before normalizing. This needs an invertible
    // m.
    const glm::mat3 nm = glm::transpose(glm::inverse(glm::mat3(m)));
    // keep the optional arrays aligned with the vertices
    if (!o.colors.empty() || tint || !colors.empty()) colors.resize(base, Color::White());
    if (!o.uv.empty() || !uv.empty()) uv.resize(base, Vector2{0, 0});
    if (!o.normals.empty() || !normals.empty()) normals.resize(base, Vector3{0, 1, 0});
    // An array whose size equals base + i is in step with the vertices and gets one more entry, a
    // default where o has none. An optional array left empty on a mesh that has vertices fails
    // that test and stays empty. On an empty mesh base is 0, so all three arrays are filled.
    for (size_t i = 0; i < o.vertices.size(); ++i) {
        vertices.push_back(Vector3(m * Vector4(o.vertices[i], 1.0f)));
        if (normals.size() == base + i) normals.push_back(i < o.normals.size() ? math::Normalized(nm * o.normals[i]) : Vector3{0, 1, 0});
        if (colors.size() == base + i) {
            Color c = i < o.colors.size() ? o.colors[i] : Color::White();
            // Multiplies channel by channel, so a part without colours, read as white, takes on
            // exactly the tint.
            if (tint) c = {c.r * tint->r, c.g * tint->g, c.b * tint->b, c.a * tint->a};
            colors.push_back(c);
        }
        if (uv.size() == base + i) uv.push_back(i < o.uv.size() ? o.uv[i] : Vector2{0, 0});
    }
    // a mirroring matrix turns faces inside out; swap the winding back
    const bool flip = glm::determinant(glm::mat3(m)) < 0;
    for (size_t t = 0; t + 2 < o.triangles.size(); t += 3) {
        triangles.push_back(base + o.triangles[t]);
        // With flip set, (0, 1, 2) at base 10 is stored as 10, 12, 11.
        triangles.push_back(base + o.triangles[t + (flip ? 2 : 1)]);
        triangles.push_back(base + o.triangles[t + (flip ? 1 : 2)]);
    }
    Apply();
}

// Stops at the first broken rule and puts its reason in why, which is left untouched when the mesh
// passes. Empty optional arrays are accepted, and so is an entirely empty mesh.
bool Mesh::IsValid(std::string* why) const {
    auto fail = [&](const char* w) {
        if (why) *why = w;
        return false;
    };
    if (triangles.size() % 3 != 0) return fail("index count is not a multiple of 3");
    for (uint32_t i : triangles)
        if (i >= vertices.size()) return fail("an index is outside the vertex list");
    if (!normals.empty() && normals.size() != vertices.size()) return fail("normal count differs from vertex count");
    if (!colors.empty() && colors.size() != vertices.size()) return fail("colour count differs from vertex count");
    if (!uv.empty() && uv.size() != vertices.size()) return fail("uv count differs from vertex count");
    return true;
}

// ---------------------------------------------------------------- primitives
namespace {

/// Builds a mesh and winds every triangle so it faces the way its vertex normals point.
struct Builder {
    std::shared_ptr<Mesh> m = std::make_shared<Mesh>();
    // Returns the new vertex's index. The shapes rely on indices being consecutive when they reach
    // back with k - 1 or lo - 2.
    uint32_t V(const Vector3& p, const Vector3& n, const Vector2& t) {
        m->vertices.push_back(p);
        m->normals.push_back(n);
        m->uv.push_back(t);
        return static_cast<uint32_t>(m->vertices.size() - 1);
    }
    // Callers may give the corners in either order: if the face points against the summed vertex
    // normals, b and c are swapped. The normals must therefore be pushed before the triangle is
    // made.
    void Tri(uint32_t a, uint32_t b, uint32_t c) {
        const auto& v = m->vertices;
        Vector3 face = glm::cross(v[b] - v[a], v[c] - v[a]);
        // The limit is on the squared length of the cross product, so triangles with an area below
        // about 5e-8 are dropped.
        if (glm::dot(face, face) < 1e-14f) return;  // degenerate (a pole of a sphere)
        Vector3 n = m->normals[a] + m->normals[b] + m->normals[c];
        if (glm::dot(face, n) < 0) std::swap(b, c);
        m->triangles.insert(m->triangles.end(), {a, b, c});
    }
    // Splits along a-c. When two neighbouring corners coincide, one half collapses and Tri drops
    // it, leaving a single triangle.
    void Quad(uint32_t a, uint32_t b, uint32_t c, uint32_t d) {  // a-b-c-d around the quad
        Tri(a, b, c);
        Tri(a, c, d);
    }
    /// A flat cap: a disc at height y facing ny (+1 up, -1 down).
    void Cap(float radius, float y, float ny, int segments) {
        uint32_t centre = V({0, y, 0}, {0, ny, 0}, {0.5f, 0.5f});
        uint32_t first = 0;
        // Runs to segments inclusive, so the rim's first point is repeated at the end and closes
        // the disc without wrapping an index.
        for (int i = 0; i <= segments; ++i) {
            float a = 2 * math::Pi * i / segments;
            uint32_t k = V({radius * std::cos(a), y, radius * std::sin(a)}, {0, ny, 0},
                           {0.5f + 0.5f * std::cos(a), 0.5f + 0.5f * std::sin(a)});
            if (i == 0) first = k;
            else Tri(centre, k - 1, k);
        }
        (void)first;
    }
    std::shared_ptr<Mesh> Done(const char* name) {
        m->name = name;
        m->Apply();
        return m;
    }
};

}  // namespace

std::shared_ptr<Mesh> Mesh::Cube(Vector3 size) {
    Builder b;
    const Vector3 h = size * 0.5f;
    const Vector3 normals[6] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
    for (const Vector3& n : normals) {
        // two axes spanning the face
        Vector3 u = std::fabs(n.y) > 0.5f ? Vector3{1, 0, 0} : Vector3{0, 1, 0};
        // u must not be parallel to n, or this product would be zero; that is why the Y faces take
        // the X axis for u.
        Vector3 w = glm::cross(n, u);
        Vector3 c = n * h;
        // Componentwise products pick the half size along each axis. For size (2, 4, 6) the +X
        // face has c = (1, 0, 0), du = (0, 2, 0) and dw = (0, 0, 3).
        Vector3 du = u * h, dw = w * h;
        uint32_t i0 = b.V(c - du - dw, n, {0, 0});
        uint32_t i1 = b.V(c + du - dw, n, {1, 0});
        uint32_t i2 = b.V(c + du + dw, n, {1, 1});
        uint32_t i3 = b.V(c - du + dw, n, {0, 1});
        b.Quad(i0, i1, i2, i3);
    }
    return b.Done("Cube");
}

// Lays out a grid of rings + 1 rows by segments + 1 columns, 221 vertices at the defaults. The
// last column repeats the first position with u = 1, so the texture does not run backwards across
// the seam.
std::shared_ptr<Mesh> Mesh::Sphere(float radius, int segments, int rings) {
    segments = std::max(segments, 3);
    rings = std::max(rings, 2);
    Builder b;
    for (int r = 0; r <= rings; ++r) {
        float phi = math::Pi * r / rings;  // from the top
        for (int s = 0; s <= segments; ++s) {
            float th = 2 * math::Pi * s / segments;
            Vector3 n{std::sin(phi) * std::cos(th), std::cos(phi), std::sin(phi) * std::sin(th)};
            b.V(n * radius, n, {static_cast<float>(s) / segments, 1.0f - static_cast<float>(r) / rings});
        }
    }
    const uint32_t row = static_cast<uint32_t>(segments + 1);
    for (int r = 0; r < rings; ++r)
        for (int s = 0; s < segments; ++s) {
            // a is on the upper row and c straight below it. With row = 17, r = 1 and s = 2 the
            // quad is 19, 20, 37, 36.
            uint32_t a = r * row + s, c = (r + 1) * row + s;
            b.Quad(a, a + 1, c + 1, c);
        }
    return b.Done("Sphere");
}

std::shared_ptr<Mesh> Mesh::Cylinder(float radius, float height, int segments) {
    segments = std::max(segments, 3);
    Builder b;
    const float h = height * 0.5f;
    for (int s = 0; s <= segments; ++s) {
        float a = 2 * math::Pi * s / segments;
        Vector3 n{std::cos(a), 0, std::sin(a)};
        float u = static_cast<float>(s) / segments;
        uint32_t lo = b.V({n.x * radius, -h, n.z * radius}, n, {u, 0});
        uint32_t hi = b.V({n.x * radius, h, n.z * radius}, n, {u, 1});
        // Each step adds two vertices, so lo - 2 and hi - 2 are the previous pair; at s = 1 the
        // quad is 0, 2, 3, 1.
        if (s > 0) b.Quad(lo - 2, lo, hi, hi - 2);
    }
    // The caps bring their own rim vertices with vertical normals, which keeps the edge to the
    // side sharp.
    b.Cap(radius, h, 1, segments);
    b.Cap(radius, -h, -1, segments);
    return b.Done("Cylinder");
}

// height includes both round ends. A height below 2 * radius leaves no straight part, and the
// result is a sphere of the given radius.
std::shared_ptr<Mesh> Mesh::Capsule(float radius, float height, int segments, int rings) {
    segments = std::max(segments, 3);
    rings = std::max(rings, 2);
    Builder b;
    const float half = std::max(height * 0.5f - radius, 0.0f);  // half length of the straight part
    const float total = std::max(height, 2 * radius);
    // rows from the top pole down: the top hemisphere, then the bottom one shifted down
    std::vector<std::pair<float, float>> rows;  // (phi, y offset)
    for (int r = 0; r <= rings; ++r) rows.push_back({0.5f * math::Pi * r / rings, half});
    // The equator appears in both halves, at +half and -half, and the quads between those two rows
    // form the straight side.
    for (int r = 0; r <= rings; ++r) rows.push_back({0.5f * math::Pi + 0.5f * math::Pi * r / rings, -half});
    for (const auto& [phi, off] : rows)
        for (int s = 0; s <= segments; ++s) {
            float th = 2 * math::Pi * s / segments;
            Vector3 n{std::sin(phi) * std::cos(th), std::cos(phi), std::sin(phi) * std::sin(th)};
            Vector3 p = n * radius + Vector3{0, off, 0};
            // v follows the height, not the row number: with radius 0.5 and height 2 the upper
            // equator at y = 0.5 gets 0.75.
            b.V(p, n, {static_cast<float>(s) / segments, (p.y + total * 0.5f) / total});
        }
    const uint32_t row = static_cast<uint32_t>(segments + 1);
    for (size_t r = 0; r + 1 < rows.size(); ++r)
        for (int s = 0; s < segments; ++s) {
            uint32_t a = static_cast<uint32_t>(r) * row + s, c = static_cast<uint32_t>(r + 1) * row + s;
            b.Quad(a, a + 1, c + 1, c);
        }
    return b.Done("Capsule");
}

std::shared_ptr<Mesh> Mesh::Cone(float radius, float height, int segments) {
    segments = std::max(segments, 3);
    Builder b;
    const float h = height * 0.5f;
    // The side runs from (radius, -h) to (0, h), and (1, radius / height) is perpendicular to it.
    // Radius 0.5 and height 1 give a slope of 0.5.
    const float slope = radius / std::max(height, 1e-6f);
    for (int s = 0; s < segments; ++s) {
        float a0 = 2 * math::Pi * s / segments, a1 = 2 * math::Pi * (s + 1) / segments, am = (a0 + a1) * 0.5f;
        auto nrm = [&](float a) { return math::Normalized({std::cos(a), slope, std::sin(a)}); };
        uint32_t p0 = b.V({radius * std::cos(a0), -h, radius * std::sin(a0)}, nrm(a0), {static_cast<float>(s) / segments, 0});
        uint32_t p1 = b.V({radius * std::cos(a1), -h, radius * std::sin(a1)}, nrm(a1), {static_cast<float>(s + 1) / segments, 0});
        // A tip has no single normal, so each segment gets its own tip vertex with the normal of
        // its middle angle.
        uint32_t tip = b.V({0, h, 0}, nrm(am), {(s + 0.5f) / segments, 1});
        b.Tri(p0, p1, tip);
    }
    b.Cap(radius, -h, -1, segments);
    return b.Done("Cone");
}

std::shared_ptr<Mesh> Mesh::Plane(float width, float depth, int subdivisions) {
    subdivisions = std::max(subdivisions, 1);
    Builder b;
    const int n = subdivisions;
    for (int z = 0; z <= n; ++z)
        for (int x = 0; x <= n; ++x) {
            float u = static_cast<float>(x) / n, v = static_cast<float>(z) / n;
            b.V({(u - 0.5f) * width, 0, (v - 0.5f) * depth}, {0, 1, 0}, {u, v});
        }
    const uint32_t row = static_cast<uint32_t>(n + 1);
    for (int z = 0; z < n; ++z)
        for (int x = 0; x < n; ++x) {
            // With two subdivisions row is 3, and the cell x = 1, z = 1 uses 4, 5, 8, 7.
            uint32_t a = z * row + x;
            b.Quad(a, a + 1, a + row + 1, a + row);
        }
    return b.Done("Plane");
}

std::shared_ptr<Mesh> Mesh::Quad(float width, float height) {
    Builder b;
    const Vector3 n{0, 0, -1};
    const float w = width * 0.5f, h = height * 0.5f;
    uint32_t a = b.V({-w, -h, 0}, n, {0, 0});
    uint32_t c = b.V({w, -h, 0}, n, {1, 0});
    uint32_t d = b.V({w, h, 0}, n, {1, 1});
    uint32_t e = b.V({-w, h, 0}, n, {0, 1});
    // This order faces +Z, so Tri reverses it to match n and stores (0, 2, 1) and (0, 3, 2).
    b.Quad(a, c, d, e);
    return b.Done("Quad");
}

std::shared_ptr<Mesh> Mesh::Disc(float radius, int segments) {
    Builder b;
    // Cap does not limit segments itself, hence the minimum of 3 here.
    b.Cap(radius, 0, 1, std::max(segments, 3));
    return b.Done("Disc");
}

std::shared_ptr<Mesh> Mesh::Ring(float innerRadius, float outerRadius, int segments) {
    segments = std::max(segments, 3);
    Builder b;
    for (int s = 0; s <= segments; ++s) {
        float a = 2 * math::Pi * s / segments;
        float u = static_cast<float>(s) / segments;
        Vector3 d{std::cos(a), 0, std::sin(a)};
        uint32_t in = b.V(d * innerRadius, {0, 1, 0}, {u, 0});
        uint32_t out = b.V(d * outerRadius, {0, 1, 0}, {u, 1});
        // Steps back two indices to the previous inner and outer pair. With innerRadius 0 the
        // inner edge collapses and one triangle per segment remains.
        if (s > 0) b.Quad(in - 2, out - 2, out, in);
    }
    return b.Done("Ring");
}

// Names are matched exactly, including case. Each call builds a new mesh, so editing the result
// does not affect earlier ones.
std::shared_ptr<Mesh> Mesh::Primitive(const std::string& n) {
    if (n == "Cube") return Cube();
    if (n == "Sphere") return Sphere();
    if (n == "Cylinder") return Cylinder();
    if (n == "Capsule") return Capsule();
    if (n == "Cone") return Cone();
    if (n == "Plane") return Plane();
    if (n == "Quad") return Quad();
    if (n == "Disc") return Disc();
    if (n == "Ring") return Ring();
    return nullptr;
}

}  // namespace eng
