#include "engine/render/RenderWorld.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/AssetJson.h"

namespace eng {
namespace {
void Walk(GameObject* go, std::vector<Renderer*>& out, std::vector<const ParticleSystem*>* ps) {
    if (!go->activeInHierarchy()) return;
    for (const auto& c : go->components()) {
        if (auto* r = dynamic_cast<Renderer*>(c.get()); r && r->IsDrawable()) out.push_back(r);
        else if (ps)
            if (auto* p = dynamic_cast<const ParticleSystem*>(c.get()); p && p->isActiveAndEnabled() && p->particleCount() > 0)
                ps->push_back(p);
    }
    for (Transform* ch : go->transform()->children()) Walk(ch->gameObject(), out, ps);
}

template <class T>
void AddOnce(std::vector<T*>& v, T* x) {
    if (std::find(v.begin(), v.end(), x) == v.end()) v.push_back(x);
}
template <class T>
void RemoveAll(std::vector<T*>& v, T* x) {
    v.erase(std::remove(v.begin(), v.end(), x), v.end());
}
}  // namespace

void RenderWorld::Add(ParticleSystem* ps) { AddOnce(particles_, ps); }
void RenderWorld::Remove(ParticleSystem* ps) { RemoveAll(particles_, ps); }
void RenderWorld::Add(TrailRenderer* tr) { AddOnce(trails_, tr); }
void RenderWorld::Remove(TrailRenderer* tr) { RemoveAll(trails_, tr); }

void RenderWorld::Update(float dt) {
    // steps may disable or destroy their own objects: walk copies, check each is still listed
    const std::vector<ParticleSystem*> systems = particles_;
    for (ParticleSystem* ps : systems) {
        if (std::find(particles_.begin(), particles_.end(), ps) == particles_.end()) continue;
        ps->Step(ps->useUnscaledTime ? Time::unscaledDeltaTime() : dt);
    }
    const std::vector<TrailRenderer*> trails = trails_;
    for (TrailRenderer* tr : trails) {
        if (std::find(trails_.begin(), trails_.end(), tr) == trails_.end()) continue;
        tr->Step(dt);
    }
}

std::vector<Renderer*> RenderWorld::AllRenderers() const {
    std::vector<Renderer*> out;
    for (GameObject* root : GameObject::Roots()) Walk(root, out, nullptr);
    return out;
}

std::vector<DrawItem> RenderWorld::Collect(const Camera& cam) const {
    std::vector<Renderer*> renderers;
    std::vector<const ParticleSystem*> systems;
    for (GameObject* root : GameObject::Roots()) Walk(root, renderers, &systems);

    const Vector3 eye = cam.transform()->position();
    const Vector3 fwd = cam.transform()->forward();
    auto distanceTo = [&](const Vector3& p) {
        return cam.orthographic ? glm::dot(p - eye, fwd) : math::Distance(p, eye);
    };

    std::vector<DrawItem> items;
    for (Renderer* r : renderers) {
        if (!cam.SeesLayer(r->gameObject()->layer())) continue;
        const int slots = std::max(r->materialCount(), 1);
        const bool worldPoints = dynamic_cast<LineRenderer*>(r) ? static_cast<LineRenderer*>(r)->useWorldSpace
                                                                 : dynamic_cast<TrailRenderer*>(r) != nullptr;
        const float dist = distanceTo(r->bounds().center);
        for (int i = 0; i < slots; ++i) {
            DrawItem it;
            it.renderer = r;
            it.material = r->DrawMaterial(i);
            it.materialIndex = i;
            it.queue = it.material ? it.material->renderQueue() : RenderQueue::Geometry;
            it.sortingOrder = r->sortingOrder;
            it.distance = dist;
            it.model = worldPoints ? Matrix4(1.0f) : r->transform()->localToWorldMatrix();
            items.push_back(it);
        }
    }
    InstallRenderLoaders();
    for (const ParticleSystem* ps : systems) {
        if (!cam.SeesLayer(ps->gameObject()->layer())) continue;
        DrawItem it;
        it.particles = ps;
        it.material = ps->material ? ps->material.get() : Resources::Load<Material>("Materials/Particle");
        it.queue = it.material ? it.material->renderQueue() : RenderQueue::Transparent;
        it.sortingOrder = ps->sortingOrder;
        it.distance = distanceTo(ps->transform()->position());
        it.model = ps->simulationSpace == ParticleSimulationSpace::World ? Matrix4(1.0f)
                                                                          : ps->transform()->localToWorldMatrix();
        items.push_back(it);
    }
    // opaque queues front to back (less overdraw), transparent ones back to front (correct blending)
    std::stable_sort(items.begin(), items.end(), [](const DrawItem& a, const DrawItem& b) {
        if (a.queue != b.queue) return a.queue < b.queue;
        const bool transparent = a.queue > 2500;
        if (transparent) {
            if (a.sortingOrder != b.sortingOrder) return a.sortingOrder < b.sortingOrder;
            return a.distance > b.distance;
        }
        return a.distance < b.distance;
    });
    return items;
}

}  // namespace eng
