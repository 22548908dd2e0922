#pragma once
#include <memory>
#include <string>

#include "engine/render/Mesh.h"
#include "engine/resources/Reflection.h"

namespace content {

/// A cone cut at `topRadius` (a cylinder when both radii match), along Y, centred.
std::shared_ptr<eng::Mesh> MakeFrustum(float bottomRadius, float topRadius, float height, int segments, bool caps = true);
/// A ring of `tube` thickness around Y, or an open arc of it centred on +Z.
std::shared_ptr<eng::Mesh> MakeTorus(float radius, float tube, int segments, int sides, float arcDegrees = 360);
/// A triangular prism: base along X at the bottom, ridge along Z at the top.
std::shared_ptr<eng::Mesh> MakeWedge(eng::Vector3 size);
/// The same triangles with their own vertices and face normals (flat shading).
std::shared_ptr<eng::Mesh> Facet(const eng::Mesh& src);
/// A mesh from its data ({"parts": [...], "smooth": false}); null with `err` naming the file and part.
std::shared_ptr<eng::Mesh> MeshFromJson(const eng::Json& j, const std::string& file, std::string& err);
/// "Meshes/<Path>" from assets/Meshes, or a built-in primitive by name; null (and a log line for
/// a broken file) otherwise.
std::shared_ptr<eng::Mesh> LoadMesh(const std::string& path);

}  // namespace content
