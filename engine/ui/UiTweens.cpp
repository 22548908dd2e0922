/*
 * Builds tweens from a getter and setter that share a Ref to the graphic; once it is gone, reads
 * give a fixed fallback and writes do nothing.
 */
#include "engine/ui/UiTweens.h"

#include "engine/core/Ref.h"
#include "engine/ui/Graphic.h"

namespace eng {

Tween DOColor(Graphic* graphic, const Color& to, float duration) {
    if (!graphic) return Tween{};
    // a sequence may outlive the graphic: every step looks it up again
    Ref<Graphic> g(graphic);
    auto get = [g] {
        const Graphic* p = g.get();
        return p ? p->color : Color::White();
    };
    auto set = [g](Color c) {
        if (Graphic* p = g.get()) p->color = c;
    };
    return DOTween::To(get, set, to, duration).SetTarget(graphic);
}

Tween DOFade(Graphic* graphic, float alpha, float duration) {
    // A null graphic gives a default Tween: no getter, setter or target is attached to it.
    if (!graphic) return Tween{};
    Ref<Graphic> g(graphic);
    auto get = [g] {
        const Graphic* p = g.get();
        return p ? p->color.a : 1.0f;
    };
    auto set = [g](float a) {
        if (Graphic* p = g.get()) p->color.a = a;
    };
    return DOTween::To(get, set, alpha, duration).SetTarget(graphic);
}

}  // namespace eng
