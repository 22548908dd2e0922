/*
 * Keeps flat lists of enabled renderers, particle systems and trails, and turns the first two into
 * a sorted draw list for a camera. Components enter and leave the lists through Add and Remove;
 * Update steps particle systems and then trails, and Collect filters, measures and sorts what is
 * listed at that moment. Renderers and particle systems draw their serials from one counter, so
 * ties between the two kinds are settled as well. The two stepped lists may hold null entries
 * while Update runs, so code that walks them has to test each pointer.
 */
#include "engine/render/RenderWorld.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/AssetJson.h"

namespace eng {
namespace {
// Depth first, a parent before its children. An inactive object ends the walk for its whole
// subtree.
void Walk(GameObject* go, std::vector<Renderer*>& out) {
    if (!go->activeInHierarchy()) return;
    for (const auto& c : go->components())
        if (auto* r = dynamic_cast<Renderer*>(c.get()); r && r->IsDrawable()) out.push_back(r);
    for (Transform* ch : go->transform()->children()) Walk(ch->gameObject(), out);
}

template <class T>
void AddOnce(std::vector<T*>& v, T* x) {
    if (std::find(v.begin(), v.end(), x) == v.end()) v.push_back(x);
}
// during a step the list is being walked: leave a hole and fill it after the walk
template <class T>
void RemoveFrom(std::vector<T*>& v, T* x, bool stepping, bool& holes) {
    // The hole keeps the later entries at their indices, so the loops in Update neither skip a
    // system nor run past the count they saved.
    auto it = std::find(v.begin(), v.end(), x);
    if (it == v.end()) return;
    if (stepping) {
        *it = nullptr;
        holes = true;
    } else {
        v.erase(it);
    }
}
template <class T>
void Compact(std::vector<T*>& v) {
    // std::remove keeps the survivors in order, so the stepping order does not change.
    v.erase(std::remove(v.begin(), v.end(), nullptr), v.end());
}
}  // namespace

void RenderWorld::Add(Renderer* r) {
    // worldIndex_ is -1 while unlisted, which makes a second Add harmless.
    if (r->worldIndex_ >= 0) return;
    // Given once and kept through later disabling and enabling, so a renderer does not jump in the
    // draw order. Counting starts at 1, leaving 0 to mean "none yet".
    if (r->drawSerial_ == 0) r->drawSerial_ = ++nextSerial_;
    r->worldIndex_ = static_cast<int>(renderers_.size());
    renderers_.push_back(r);
}

void RenderWorld::Remove(Renderer* r) {
    const int i = r->worldIndex_;
    if (i < 0) return;
    r->worldIndex_ = -1;
    // Constant-time removal: the last entry moves into the freed slot. Removing A from [A, B, C]
    // gives [C, B], with C's worldIndex_ now 0. When r is itself the last, its index must stay -1,
    // hence the test.
    Renderer* last = renderers_.back();
    renderers_[static_cast<size_t>(i)] = last;
    if (last != r) last->worldIndex_ = i;
    renderers_.pop_back();
}

void RenderWorld::Add(ParticleSystem* ps) {
    if (ps->drawSerial_ == 0) ps->drawSerial_ = ++nextSerial_;
    AddOnce(particles_, ps);
}
void RenderWorld::Remove(ParticleSystem* ps) { RemoveFrom(particles_, ps, stepping_, holes_); }
void RenderWorld::Add(TrailRenderer* tr) { AddOnce(trails_, tr); }
void RenderWorld::Remove(TrailRenderer* tr) { RemoveFrom(trails_, tr, stepping_, holes_); }

void RenderWorld::Update(float dt) {
    // steps may disable or destroy their own objects (or others): those leave holes; systems
    // enabled during the walk start stepping next frame
    stepping_ = true;
    // Index and saved count instead of iterators, because a step may append to the list and move
    // its storage.
    const size_t nps = particles_.size();
    for (size_t i = 0; i < nps; ++i)
        if (ParticleSystem* ps = particles_[i]) ps->Step(ps->useUnscaledTime ? Time::unscaledDeltaTime() : dt);
    // Read after the particle walk, so a trail enabled by a particle step is stepped in this same
    // frame.
    const size_t ntr = trails_.size();
    for (size_t i = 0; i < ntr; ++i)
        if (TrailRenderer* tr = trails_[i]) tr->Step(dt);
    stepping_ = false;
    // One flag serves both lists, so both are compacted.
    if (holes_) {
        holes_ = false;
        Compact(particles_);
        Compact(trails_);
    }
}

void RenderWorld::Cameras(std::vector<Camera*>& out) { Camera::allCameras(out); }
void RenderWorld::Lights(std::vector<Light*>& out) { Light::allLights(out); }

// Walks the scene because renderers_ loses its order when Remove swaps entries.
std::vector<Renderer*> RenderWorld::AllRenderers() const {
    std::vector<Renderer*> out;
    for (GameObject* root : GameObject::Roots()) Walk(root, out);
    return out;
}

const Material* RenderWorld::DefaultMaterial(const char* path) {
    // The pointer test is a quick way out for a repeated literal; strcmp catches equal text at
    // another address. Only the pointer is stored, so `path` must outlive this object. A failed
    // load is stored as null too and is not tried again.
    for (const Default& d : defaults_)
        if (d.path == path || std::strcmp(d.path, path) == 0) return d.material.get();
    InstallRenderLoaders();
    const Material* m = Resources::Load<Material>(path);
    // held here, so the pointer stays good even when the resource cache is cleared
    defaults_.push_back({path, m ? SharedFrom(const_cast<Material*>(m)) : nullptr});
    return m;
}

void RenderWorld::Collect(const Camera& cam, std::vector<DrawItem>& items) const {
    items.clear();
    const Vector3 eye = cam.transform()->position();
    const Vector3 fwd = cam.transform()->forward();
    auto distanceTo = [&](const Vector3& p) {
        const float d = cam.orthographic ? glm::dot(p - eye, fwd) : math::Distance(p, eye);
        return std::isnan(d) ? 0.0f : d;  // the sort needs an order; a broken pose sorts as near
    };

    const Frustum view(cam.viewProjectionMatrix());
    for (Renderer* r : renderers_) {
        if (!r->IsDrawable() || !cam.SeesLayer(r->gameObject()->layer())) continue;
        const Bounds bounds = r->bounds();
        if (!view.MaySee(bounds)) continue;  // outside the view: costs the GPU nothing
        // A renderer without materials still gets one item, drawn with its built-in material.
        const int slots = std::max(r->materialCount(), 1);
        const RendererKind kind = r->kind();
        // These points are already in world space, so the model matrix must be identity or the
        // transform would be applied twice.
        const bool worldPoints = kind == RendererKind::Line ? static_cast<LineRenderer*>(r)->useWorldSpace
                                                             : kind == RendererKind::Trail;
        const float dist = distanceTo(bounds.center);
        const Matrix4& model = worldPoints ? Matrix4(1.0f) : r->transform()->localToWorldMatrix();
        for (int i = 0; i < slots; ++i) {
            DrawItem& it = items.emplace_back();
            it.renderer = r;
            it.material = r->DrawMaterial(i);
            it.materialIndex = i;
            it.queue = it.material ? it.material->renderQueue() : RenderQueue::Geometry;
            it.sortingOrder = r->sortingOrder;
            it.distance = dist;
            // Leaves 64 values per renderer: serial 3, slot 2 gives 194. The clamp to 63 stops a
            // high slot at 255, short of serial 4, which starts at 256.
            it.serial = r->drawSerial() * 64 + static_cast<uint64_t>(std::min(i, 63));
            it.model = model;
        }
    }
    const Material* particleDefault = nullptr;
    for (const ParticleSystem* ps : particles_) {
        // A null entry is a hole left by a system removed during the current Update.
        if (!ps || !ps->isActiveAndEnabled() || ps->particleCount() == 0) continue;
        if (!cam.SeesLayer(ps->gameObject()->layer())) continue;
        if (!ps->material && !particleDefault)
            particleDefault = const_cast<RenderWorld*>(this)->DefaultMaterial("Materials/Particle");
        DrawItem& it = items.emplace_back();
        it.particles = ps;
        it.material = ps->material ? ps->material.get() : particleDefault;
        it.queue = it.material ? it.material->renderQueue() : RenderQueue::Transparent;
        it.sortingOrder = ps->sortingOrder;
        // Measured from the object's position; particle systems are not tested against the view.
        it.distance = distanceTo(ps->transform()->position());
        it.serial = ps->drawSerial_ * 64;
        it.model = ps->simulationSpace == ParticleSimulationSpace::World ? Matrix4(1.0f)
                                                                          : ps->transform()->localToWorldMatrix();
    }
    // opaque queues front to back (less overdraw), transparent ones back to front (correct
    // blending); the serial makes the order total, so a plain sort (no buffer) is repeatable
    std::sort(items.begin(), items.end(), [](const DrawItem& a, const DrawItem& b) {
        if (a.queue != b.queue) return a.queue < b.queue;
        // sortingOrder counts only above 2500. In queue 3000, distance 9 draws before distance 4
        // at equal order, and a higher order draws after both. In queue 2000, distance 4 comes
        // first whatever the orders are.
        const bool transparent = a.queue > 2500;
        if (transparent) {
            if (a.sortingOrder != b.sortingOrder) return a.sortingOrder < b.sortingOrder;
            if (a.distance != b.distance) return a.distance > b.distance;
        } else if (a.distance != b.distance) {
            return a.distance < b.distance;
        }
        return a.serial < b.serial;
    });
}

}  // namespace eng
