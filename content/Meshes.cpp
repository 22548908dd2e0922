// Meshes of the models, built from parts: each data file under assets/Meshes lists primitives
// with a place, a turn, a size and a colour (or a colour fading to `top` upwards). The parts are
// merged into one mesh and shaded flat, which gives the models their faceted low-poly look.
#include "content/Meshes.h"

#include <cmath>

#include "engine/resources/Reflection.h"
#include "engine/resources/Resources.h"
#include "engine/resources/TextAssets.h"
#include "engine/util/Log.h"

namespace content {

using eng::Color;
using eng::Json;
using eng::Mesh;
using eng::Vector2;
using eng::Vector3;

namespace {

constexpr float kPi = 3.14159265358979f;

// The order of the corners decides the side that faces out: cross(b - a, c - a) has to point away
// from the solid, and Facet derives its normals from that same order.
void Tri(Mesh& m, uint32_t a, uint32_t b, uint32_t c) {
    m.triangles.push_back(a);
    m.triangles.push_back(b);
    m.triangles.push_back(c);
}

// Position and uv are pushed together so that both lists stay the same length and one index serves
// both.
uint32_t Vert(Mesh& m, Vector3 p, Vector2 uv) {
    m.vertices.push_back(p);
    m.uv.push_back(uv);
    return static_cast<uint32_t>(m.vertices.size() - 1);
}

}  // namespace

// Each segment owns its four side vertices. The last one can therefore end at u = 1 where the
// first starts at u = 0, which a shared seam vertex could not hold.
std::shared_ptr<Mesh> MakeFrustum(float bottomRadius, float topRadius, float height, int segments, bool caps) {
    auto m = std::make_shared<Mesh>();
    segments = std::max(3, segments);
    float y0 = -height * 0.5f, y1 = height * 0.5f;
    // side: a quad per segment, facing outwards
    for (int i = 0; i < segments; ++i) {
        float a0 = 2 * kPi * i / segments, a1 = 2 * kPi * (i + 1) / segments;
        Vector3 b0{std::cos(a0) * bottomRadius, y0, std::sin(a0) * bottomRadius};
        Vector3 b1{std::cos(a1) * bottomRadius, y0, std::sin(a1) * bottomRadius};
        Vector3 t0{std::cos(a0) * topRadius, y1, std::sin(a0) * topRadius};
        Vector3 t1{std::cos(a1) * topRadius, y1, std::sin(a1) * topRadius};
        float u0 = static_cast<float>(i) / segments, u1 = static_cast<float>(i + 1) / segments;
        uint32_t vb0 = Vert(*m, b0, {u0, 0}), vb1 = Vert(*m, b1, {u1, 0}), vt0 = Vert(*m, t0, {u0, 1}), vt1 = Vert(*m, t1, {u1, 1});
        Tri(*m, vb0, vt0, vt1);
        Tri(*m, vb0, vt1, vb1);
    }
    if (caps) {
        uint32_t cb = Vert(*m, {0, y0, 0}, {0.5f, 0.5f}), ct = Vert(*m, {0, y1, 0}, {0.5f, 0.5f});
        for (int i = 0; i < segments; ++i) {
            float a0 = 2 * kPi * i / segments, a1 = 2 * kPi * (i + 1) / segments;
            auto rim = [&](float a, float r, float y) {
                return Vert(*m, {std::cos(a) * r, y, std::sin(a) * r}, {0.5f + std::cos(a) * 0.5f, 0.5f + std::sin(a) * 0.5f});
            };
            // A radius of zero needs no cap, which is how a cone is made. The side triangle that
            // then collapses at the tip has no area, and Facet drops it. The two caps run round in
            // opposite orders so that one faces up and the other down.
            if (topRadius > 0) Tri(*m, ct, rim(a1, topRadius, y1), rim(a0, topRadius, y1));
            if (bottomRadius > 0) Tri(*m, cb, rim(a0, bottomRadius, y0), rim(a1, bottomRadius, y0));
        }
    }
    m->RecalculateNormals();
    m->Apply();
    return m;
}

// Sweeps a circle of radius `tube` along a ring of radius `radius`, one quad per segment and side,
// and closes the ends if the arc is open.
std::shared_ptr<Mesh> MakeTorus(float radius, float tube, int segments, int sides, float arcDegrees) {
    auto m = std::make_shared<Mesh>();
    segments = std::max(3, segments);
    sides = std::max(3, sides);
    float arc = std::clamp(arcDegrees, 1.0f, 360.0f) * kPi / 180.0f;
    // the ring lies in the XZ plane; an open arc is centred on +Z (so a bow's limbs are symmetric)
    float a0 = -arc * 0.5f;
    // `a` runs round the ring from +Z towards +X, `b` round the tube from its outer side. With
    // radius 1 and tube 0.1, b = 0 lies 1.1 from the axis and b = pi lies 0.9 from it.
    auto P = [&](float a, float b) {
        Vector3 out{std::sin(a), 0, std::cos(a)};
        return out * radius + out * (std::cos(b) * tube) + Vector3{0, std::sin(b) * tube, 0};
    };
    for (int i = 0; i < segments; ++i)
        for (int j = 0; j < sides; ++j) {
            float a1 = a0 + arc * i / segments, a2 = a0 + arc * (i + 1) / segments;
            float b0 = 2 * kPi * j / sides, b1 = 2 * kPi * (j + 1) / sides;
            Vector2 uv0{static_cast<float>(i) / segments, static_cast<float>(j) / sides};
            // All four corners take the same uv, so a texture gives the quad one colour.
            uint32_t v00 = Vert(*m, P(a1, b0), uv0), v10 = Vert(*m, P(a2, b0), uv0), v01 = Vert(*m, P(a1, b1), uv0),
                     v11 = Vert(*m, P(a2, b1), uv0);
            Tri(*m, v00, v11, v01);
            Tri(*m, v00, v10, v11);
        }
    // The small tolerance lets a full turn count as closed in spite of float rounding; a full ring
    // has no ends to cover.
    if (arc < 2 * kPi - 1e-3f) {  // close the two ends
        for (int e = 0; e < 2; ++e) {
            float a = e == 0 ? a0 : a0 + arc;
            uint32_t c = Vert(*m, Vector3{std::sin(a), 0, std::cos(a)} * radius, {0.5f, 0.5f});
            for (int j = 0; j < sides; ++j) {
                float b0 = 2 * kPi * j / sides, b1 = 2 * kPi * (j + 1) / sides;
                uint32_t p0 = Vert(*m, P(a, b0), {0, 0}), p1 = Vert(*m, P(a, b1), {1, 0});
                // The ends look in opposite directions along the arc, so the winding is swapped
                // for the second.
                if (e == 0) Tri(*m, c, p0, p1);
                else Tri(*m, c, p1, p0);
            }
        }
    }
    m->RecalculateNormals();
    m->Apply();
    return m;
}

std::shared_ptr<Mesh> MakeWedge(Vector3 size) {
    // a triangular prism: the base along X at -y, the ridge along Z at +y (teeth, spikes, ears, blades)
    auto m = std::make_shared<Mesh>();
    float x = size.x * 0.5f, y = size.y * 0.5f, z = size.z * 0.5f;
    Vector3 a{-x, -y, -z}, b{x, -y, -z}, c{0, y, -z}, d{-x, -y, z}, e{x, -y, z}, f{0, y, z};
    // The corners must go round the outline in order, because the quad is split along p0 to p2.
    auto quad = [&](Vector3 p0, Vector3 p1, Vector3 p2, Vector3 p3) {
        uint32_t i0 = Vert(*m, p0, {0, 0}), i1 = Vert(*m, p1, {1, 0}), i2 = Vert(*m, p2, {1, 1}), i3 = Vert(*m, p3, {0, 1});
        Tri(*m, i0, i1, i2);
        Tri(*m, i0, i2, i3);
    };
    auto tri = [&](Vector3 p0, Vector3 p1, Vector3 p2) {
        Tri(*m, Vert(*m, p0, {0, 0}), Vert(*m, p1, {1, 0}), Vert(*m, p2, {0.5f, 1}));
    };
    tri(a, c, b);     // front (-z)
    tri(d, e, f);     // back (+z)
    quad(a, b, e, d);  // bottom
    quad(a, d, f, c);  // left slope
    quad(b, c, f, e);  // right slope
    m->RecalculateNormals();
    m->Apply();
    return m;
}

// Every triangle kept gets three vertices of its own, so twelve triangles give 36 vertices and no
// normal is shared across an edge. Uvs and colours are optional, but a list that is not empty must
// have one entry per source vertex.
std::shared_ptr<Mesh> Facet(const Mesh& src) {
    auto m = std::make_shared<Mesh>();
    m->name = src.name;
    bool hasUv = !src.uv.empty(), hasColor = !src.colors.empty();
    // Adding to t, not subtracting from the size, keeps an empty list from wrapping round, and an
    // incomplete last triangle is left out.
    for (size_t t = 0; t + 2 < src.triangles.size(); t += 3) {
        uint32_t idx[3] = {src.triangles[t], src.triangles[t + 1], src.triangles[t + 2]};
        Vector3 p0 = src.vertices[idx[0]], p1 = src.vertices[idx[1]], p2 = src.vertices[idx[2]];
        Vector3 n = glm::cross(p1 - p0, p2 - p0);
        float len = glm::length(n);
        // len is twice the triangle's area, so the test also protects the division below.
        if (len < 1e-12f) continue;  // a degenerate sliver (sphere poles) draws nothing
        n /= len;
        for (uint32_t i : idx) {
            m->vertices.push_back(src.vertices[i]);
            m->normals.push_back(n);
            if (hasUv) m->uv.push_back(src.uv[i]);
            if (hasColor) m->colors.push_back(src.colors[i]);
            m->triangles.push_back(static_cast<uint32_t>(m->vertices.size() - 1));
        }
    }
    m->Apply();
    return m;
}

namespace {

// A missing key counts as success and leaves the caller's default in `out`; only a value of the
// wrong type fails.
bool Num(const Json& j, const char* key, float& out) {
    auto it = j.find(key);
    if (it == j.end()) return true;
    if (!it->is_number()) return false;
    out = it->get<float>();
    return true;
}

// Same contract as Num, but stricter: 8 is accepted while 8.0 is stored as a float and refused.
bool Int(const Json& j, const char* key, int& out) {
    auto it = j.find(key);
    if (it == j.end()) return true;
    if (!it->is_number_integer()) return false;
    out = it->get<int>();
    return true;
}

bool Vec(const Json& j, const char* key, Vector3& out, std::string& err) {
    auto it = j.find(key);
    if (it == j.end()) return true;
    return eng::JsonConvert<Vector3>::Read(*it, out, err);
}

/// One part's primitive, unit placed; null with `err` for an unknown shape or a bad size.
std::shared_ptr<Mesh> PartShape(const Json& p, std::string& err) {
    if (!p.contains("shape") || !p["shape"].is_string()) {
        err = "a part needs a \"shape\"";
        return nullptr;
    }
    std::string s = p["shape"].get<std::string>();
    // One set of defaults serves all shapes, so {"shape": "Cone"} alone is a cone of radius 0.5
    // and height 1 with 8 segments. Fields the shape does not use are still checked for their
    // type.
    float radius = 0.5f, height = 1.0f, inner = 0.25f, top = 0.25f, tube = 0.1f, arc = 360, width = 1, depth = 1;
    int segments = 8, rings = 6, sides = 6;
    Vector3 size{1, 1, 1};
    bool ok = Num(p, "radius", radius) && Num(p, "height", height) && Num(p, "innerRadius", inner) &&
              Num(p, "topRadius", top) && Num(p, "tube", tube) && Num(p, "arc", arc) && Num(p, "width", width) &&
              Num(p, "depth", depth) && Int(p, "segments", segments) && Int(p, "rings", rings) && Int(p, "sides", sides);
    if (!ok) {
        err = "a size of part \"" + s + "\" is not a number";
        return nullptr;
    }
    if (!Vec(p, "size", size, err)) return nullptr;
    // The limits keep a data file from asking for a huge mesh: 500 segments become 64.
    segments = std::clamp(segments, 3, 64);
    rings = std::clamp(rings, 2, 48);
    // Names are matched exactly, including case.
    if (s == "Cube") return Mesh::Cube(size);
    if (s == "Sphere") return Mesh::Sphere(radius, segments, rings);
    if (s == "Cylinder") return MakeFrustum(radius, radius, height, segments, true);
    if (s == "Frustum") return MakeFrustum(radius, top, height, segments, true);
    if (s == "Cone") return MakeFrustum(radius, 0, height, segments, true);
    if (s == "Capsule") return Mesh::Capsule(radius, height, segments, rings);
    if (s == "Plane") return Mesh::Plane(width, depth, 1);
    if (s == "Quad") return Mesh::Quad(width, height);
    if (s == "Disc") return Mesh::Disc(radius, segments);
    if (s == "Ring") return Mesh::Ring(inner, radius, segments);
    if (s == "Torus") return MakeTorus(radius, tube, segments, sides, arc);
    if (s == "Wedge") return MakeWedge(size);
    err = "unknown shape \"" + s + "\"";
    return nullptr;
}

}  // namespace

// All or nothing: the first bad part ends the build with null and an `err` that gives the file and
// the part's index, counted from 0.
std::shared_ptr<Mesh> MeshFromJson(const Json& j, const std::string& file, std::string& err) {
    if (!j.is_object() || !j.contains("parts") || !j["parts"].is_array()) {
        err = file + ": a mesh is {\"parts\": [...]}";
        return nullptr;
    }
    Mesh merged;
    int index = 0;
    for (const Json& p : j["parts"]) {
        std::string e;
        // An entry that is not an object leaves `e` empty, and the message below is chosen by
        // that.
        auto part = p.is_object() ? PartShape(p, e) : nullptr;
        if (!part) {
            err = file + ": part " + std::to_string(index) + ": " + (e.empty() ? "a part is an object" : e);
            return nullptr;
        }
        Vector3 pos{0, 0, 0}, rot{0, 0, 0}, scl{1, 1, 1};
        if (!Vec(p, "position", pos, e) || !Vec(p, "rotation", rot, e) || !Vec(p, "scale", scl, e)) {
            err = file + ": part " + std::to_string(index) + ": " + e;
            return nullptr;
        }
        Color bottom = Color::White(), topColor;
        if (p.contains("color") && !eng::JsonConvert<Color>::Read(p["color"], bottom, e)) {
            err = file + ": part " + std::to_string(index) + ": color: " + e;
            return nullptr;
        }
        // Without "top" both colours are equal and the part is plain.
        topColor = bottom;
        if (p.contains("top") && !eng::JsonConvert<Color>::Read(p["top"], topColor, e)) {
            err = file + ": part " + std::to_string(index) + ": top: " + e;
            return nullptr;
        }
        // a colour per vertex, fading upwards through the part
        float lo = 1e9f, hi = -1e9f;
        // Heights are measured before the part is placed, so the fade follows the part's own Y
        // axis and turns with it.
        for (auto& v : part->vertices) lo = std::min(lo, v.y), hi = std::max(hi, v.y);
        part->colors.clear();
        for (auto& v : part->vertices) {
            // In a part from y = -1 to 1, a vertex at 0 gets t = 0.5, halfway between the colours.
            // A part with no height would divide by zero, so it takes the bottom colour
            // throughout.
            float t = hi > lo ? (v.y - lo) / (hi - lo) : 0.0f;
            part->colors.push_back(Color::Lerp(bottom, topColor, t));
        }
        // Read from right to left: scale, then turn, then move. With scale 2 and position y = 1, a
        // point at y = 0.5 goes to 1 and then to 2.
        eng::Matrix4 m = glm::translate(eng::Matrix4(1.0f), pos) * glm::mat4_cast(eng::math::Euler(rot)) *
                         glm::scale(eng::Matrix4(1.0f), scl);
        merged.Append(*part, m);
        ++index;
    }
    // Anything but a true boolean, including a missing key, means flat shading.
    bool smooth = j.contains("smooth") && j["smooth"].is_boolean() && j["smooth"].get<bool>();
    std::shared_ptr<Mesh> out;
    if (smooth) {
        out = std::make_shared<Mesh>(merged);
        out->Apply();
    } else {
        out = Facet(merged);
    }
    return out;
}

// The prefix picks the source: "Meshes/" reads and builds a data file, and other names go to the
// engine's primitives. Nothing is cached here, so each call for a data file builds a new mesh.
std::shared_ptr<Mesh> LoadMesh(const std::string& path) {
    std::string n = path;
    if (n.rfind("Meshes/", 0) == 0) {
        auto text = eng::TextAssets::Load(n);
        if (!text) return nullptr;
        std::string file = eng::TextAssets::ResolveFile(n);
        if (file.empty()) file = n;
        // The last argument turns exceptions off; a syntax error comes back as a discarded value
        // instead.
        Json j = Json::parse(*text, nullptr, false);
        if (j.is_discarded()) {
            BB_LOG_ERROR("{}: mesh \"{}\" is not valid JSON", file, n);
            return nullptr;
        }
        std::string err;
        auto m = MeshFromJson(j, file, err);
        if (!m) {
            BB_LOG_ERROR("{}", err);
            return nullptr;
        }
        // "Meshes/Props/Crate" is named "Crate". The prefix guarantees that a slash is found.
        m->name = n.substr(n.rfind('/') + 1);
        m->assetPath = n;
        return m;
    }
    // the engine's built-in primitives by name ("Cube", "Primitives/Sphere")
    if (n.rfind("Primitives/", 0) == 0) n = n.substr(11);
    auto m = Mesh::Primitive(n);
    // The path as the caller gave it is kept, since `n` may have lost its prefix.
    if (m) m->assetPath = path;
    return m;
}

}  // namespace content
