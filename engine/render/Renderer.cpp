/*
 * Decides which material each slot is drawn with, how large the world-space box is and whether
 * there is anything to draw, for meshes, sprites and lines. Enabling a renderer lists it with the
 * RenderWorld, which then asks for IsDrawable, bounds and DrawMaterial when it builds a draw list.
 * materials_ and instanced_ run in parallel and must keep the same length; a true flag marks a
 * copy owned by this renderer. Asking for material() or materials() makes such copies, while
 * DrawMaterial only reads.
 */
#include "engine/render/Renderer.h"

#include "engine/core/GameObject.h"
#include "engine/render/AssetJson.h"
#include "engine/render/RenderWorld.h"
#include "engine/resources/Resources.h"

namespace eng {

// Covers a renderer destroyed while still listed, which would leave a dangling pointer in the
// world; after OnDisable the index is -1 and this does nothing. The other checks allow for a
// runtime or world that is already gone.
Renderer::~Renderer() {
    if (worldIndex_ >= 0 && Runtime::Exists())
        if (auto* w = Runtime::Get().FindSystem<RenderWorld>()) w->Remove(this);
}

void Renderer::OnEnable() { RenderWorld::Get().Add(this); }

void Renderer::OnDisable() {
    if (worldIndex_ >= 0 && Runtime::Exists())
        if (auto* w = Runtime::Get().FindSystem<RenderWorld>()) w->Remove(this);
}

Material* Renderer::sharedMaterial() const { return materials_.empty() ? nullptr : materials_[0].get(); }

void Renderer::SetSharedMaterial(std::shared_ptr<Material> m) {
    // Only slot 0 changes; further slots keep their materials. Clearing the flag makes the next
    // material() call copy `m` instead of handing out the shared one for editing.
    if (materials_.empty()) {
        materials_.push_back(std::move(m));
        instanced_.push_back(false);
    } else {
        materials_[0] = std::move(m);
        instanced_[0] = false;
    }
}

void Renderer::SetSharedMaterials(std::vector<std::shared_ptr<Material>> ms) {
    materials_ = std::move(ms);
    instanced_.assign(materials_.size(), false);
}

Material* Renderer::material() {
    if (materials_.empty()) {
        // no material yet: this renderer gets its own copy of its kind's built-in one
        InstallRenderLoaders();
        const Material* def = Resources::Load<Material>(defaultMaterialPath());
        // Copied because the loaded material is shared by others. Its flag is set at once, so the
        // test below does not copy it a second time.
        materials_.push_back(def ? Material::Instantiate(*def) : Material::Create());
        instanced_.push_back(true);
    }
    if (!instanced_[0]) {
        // An empty slot gets a fresh material, as there is nothing to copy.
        materials_[0] = materials_[0] ? Material::Instantiate(*materials_[0]) : Material::Create();
        instanced_[0] = true;
    }
    return materials_[0].get();
}

std::vector<Material*> Renderer::materials() {
    // Creates slot 0 first, so the result holds at least one material.
    if (materials_.empty()) material();
    std::vector<Material*> out;
    for (size_t i = 0; i < materials_.size(); ++i) {
        if (!instanced_[i]) {
            materials_[i] = materials_[i] ? Material::Instantiate(*materials_[i]) : Material::Create();
            instanced_[i] = true;
        }
        out.push_back(materials_[i].get());
    }
    return out;
}

bool Renderer::HasInstancedMaterial(int i) const {
    return i >= 0 && static_cast<size_t>(i) < instanced_.size() && instanced_[static_cast<size_t>(i)];
}

// With two materials, slot 2 is drawn with the second. An empty slot inside the list gets the
// built-in material, not its neighbour's, and so does a slot past the end when the last one is
// empty.
const Material* Renderer::DrawMaterial(int i) const {
    if (i >= 0 && static_cast<size_t>(i) < materials_.size() && materials_[static_cast<size_t>(i)])
        return materials_[static_cast<size_t>(i)].get();
    if (!materials_.empty() && static_cast<size_t>(i) >= materials_.size() && materials_.back())
        return materials_.back().get();
    return RenderWorld::Get().DefaultMaterial(defaultMaterialPath());
}

// A box of no size at the object's position, also the fallback for a mesh renderer without a mesh
// and a line without points.
Bounds Renderer::bounds() const { return Bounds(transform()->position(), {0, 0, 0}); }

int Renderer::renderQueue() const {
    const Material* m = DrawMaterial(0);
    return m ? m->renderQueue() : RenderQueue::Geometry;
}

// ---------------------------------------------------------------- meshes

void MeshFilter::Awake() {
    // The cast also finds skinned renderers, which derive from MeshRenderer.
    for (const auto& c : gameObject()->components())
        if (auto* r = dynamic_cast<MeshRenderer*>(c.get())) r->ForgetFilter();
}

void MeshRenderer::OnEnable() {
    // The filter may have changed while this renderer was disabled.
    ForgetFilter();
    Renderer::OnEnable();
}

Mesh* MeshRenderer::mesh() const {
    // Finding no filter is remembered as well, until ForgetFilter. The filter's sharedMesh is read
    // on each call, so swapping the mesh inside a known filter needs no new lookup.
    if (!filterKnown_) {
        filter_ = gameObject()->GetComponent<MeshFilter>();
        filterKnown_ = true;
    }
    if (MeshFilter* f = filter_.get(); f && f->sharedMesh) return f->sharedMesh.get();
    return ownMesh();
}

Bounds MeshRenderer::bounds() const {
    const Mesh* m = mesh();
    if (!m) return Renderer::bounds();
    return m->bounds().Transformed(transform()->localToWorldMatrix());
}

bool MeshRenderer::IsDrawable() const {
    const Mesh* m = isActiveAndEnabled() ? mesh() : nullptr;
    return m && !m->triangles.empty();
}

// ---------------------------------------------------------------- sprites

Vector2 SpriteRenderer::drawSize() const {
    // Both sides must be positive: a size of (2, 0) falls back to the sprite's own.
    if (size.x > 0 && size.y > 0) return size;
    return sprite ? sprite->worldSize() : Vector2{0, 0};
}

Bounds SpriteRenderer::bounds() const {
    const Vector2 s = drawSize();
    const Vector2 pv = sprite ? sprite->pivot : Vector2{0.5f, 0.5f};
    // Shifts the centre so that the pivot lies on the object's origin: a 2 x 4 sprite with pivot
    // (0.5, 0) is centred at (0, 2).
    Bounds local(Vector3{(0.5f - pv.x) * s.x, (0.5f - pv.y) * s.y, 0}, Vector3{s.x, s.y, 0});
    return local.Transformed(transform()->localToWorldMatrix());
}

bool SpriteRenderer::IsDrawable() const { return isActiveAndEnabled() && sprite && color.a > 0; }

// ---------------------------------------------------------------- lines

void LineRenderer::SetPosition(int i, const Vector3& p) {
    // An index out of range is ignored here and reads as zero in GetPosition; the list grows only
    // through SetPositionCount or `positions` itself.
    if (i >= 0 && static_cast<size_t>(i) < positions.size()) positions[static_cast<size_t>(i)] = p;
}

Vector3 LineRenderer::GetPosition(int i) const {
    return (i >= 0 && static_cast<size_t>(i) < positions.size()) ? positions[static_cast<size_t>(i)] : Vector3{0, 0, 0};
}

Vector3 LineRenderer::WorldPosition(int i) const {
    const Vector3 p = GetPosition(i);
    return useWorldSpace ? p : transform()->TransformPoint(p);
}

std::vector<Vector3> LineRenderer::WorldPositions() const {
    if (useWorldSpace) return positions;
    std::vector<Vector3> out;
    out.reserve(positions.size());
    for (const auto& p : positions) out.push_back(transform()->TransformPoint(p));
    return out;
}

Bounds LineRenderer::bounds() const {
    if (positions.empty()) return Renderer::bounds();
    // Starts from the first point, so the box does not stretch to the world origin.
    Bounds b(WorldPosition(0), {0, 0, 0});
    for (int i = 1; i < positionCount(); ++i) b.Encapsulate(WorldPosition(i));
    return b;
}

// A strip needs two points to have a length.
bool LineRenderer::IsDrawable() const { return isActiveAndEnabled() && positions.size() >= 2; }

}  // namespace eng
