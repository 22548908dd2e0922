/*
 * Builds tweens that animate a material's colour, or its alpha alone, through getter and setter
 * closures handed to DOTween::To. The closures hold a shared material weakly, so a running tween
 * does not keep it alive; once it is gone, reads give a fallback and writes do nothing.
 */
#include "engine/render/RenderTweens.h"

#include <memory>
#include <string>

namespace eng {
namespace {
std::weak_ptr<Material> Weak(Material* m) {
    // weak_from_this gives an empty pointer when no shared_ptr owns the material; both callers
    // then fall back to the raw pointer.
    try {
        return m->weak_from_this();
    } catch (...) {
        return {};
    }
}
}  // namespace

Tween DOColor(const Object* owner, Material* material, const Color& to, float duration, const char* property) {
    if (!material) return Tween{};
    std::weak_ptr<Material> w = Weak(material);
    std::string prop = property;
    Material* raw = w.expired() ? material : nullptr;  // a material not owned by a shared_ptr lives with its owner
    auto get = [w, raw, prop] {
        if (auto m = w.lock()) return m->GetColor(prop);
        return raw ? raw->GetColor(prop) : Color::White();
    };
    auto set = [w, raw, prop](Color c) {
        if (auto m = w.lock()) m->SetColor(prop, c);
        else if (raw) raw->SetColor(prop, c);
    };
    return DOTween::To(get, set, to, duration).SetTarget(owner);
}

Tween DOFade(const Object* owner, Material* material, float alpha, float duration, const char* property) {
    if (!material) return Tween{};
    Color to = material->GetColor(property);
    to.a = alpha;
    // only alpha moves: read the colour at the start and keep its rgb
    std::weak_ptr<Material> w = Weak(material);
    std::string prop = property;
    Material* raw = w.expired() ? material : nullptr;
    auto get = [w, raw, prop] {
        if (auto m = w.lock()) return m->GetColor(prop).a;
        return raw ? raw->GetColor(prop).a : 1.0f;
    };
    auto set = [w, raw, prop](float a) {
        Material* m = nullptr;
        std::shared_ptr<Material> keep = w.lock();
        m = keep ? keep.get() : raw;
        if (!m) return;
        // Rereading the colour at each write lets rgb changes made elsewhere during the fade
        // survive.
        Color c = m->GetColor(prop);
        c.a = a;
        m->SetColor(prop, c);
    };
    return DOTween::To(get, set, alpha, duration).SetTarget(owner);
}

}  // namespace eng
