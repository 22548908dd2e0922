/*
 * Lays down a ribbon of aged points behind a moving object and gives the width, colour and box to
 * draw it with. Enabling registers the trail with the render world; disabling or destroying
 * removes it. Step keeps the points ordered from oldest to newest, and two are needed before there
 * is anything to draw.
 */
#include "engine/render/TrailRenderer.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/render/RenderWorld.h"

namespace eng {

float TrailRenderer::WidthAt(float age) const {
    // A time of zero or less counts as fully aged. With time 0.25 and age 0.125, t is 0.5, and a
    // width going from 0.2 to 0 gives 0.1.
    const float t = time > 0 ? math::Clamp01(age / time) : 1.0f;
    return math::LerpUnclamped(startWidth, endWidth, t);
}

Color TrailRenderer::ColorAt(float age) const {
    const float t = time > 0 ? math::Clamp01(age / time) : 1.0f;
    return Color::Lerp(startColor, endColor, t);
}

void TrailRenderer::Step(float dt) {
    for (Point& p : points_) p.age += dt;
    // the oldest points are at the front
    auto firstAlive = std::find_if(points_.begin(), points_.end(), [&](const Point& p) { return p.age <= time; });
    points_.erase(points_.begin(), firstAlive);
    if (emitting && isActiveAndEnabled()) {
        const Vector3 here = transform()->position();
        if (points_.empty() || math::Distance(points_.back().position, here) >= minVertexDistance)
            points_.push_back({here, 0.0f});
    }
    if (autodestruct && points_.empty() && !emitting) Destroy(gameObject());
}

Bounds TrailRenderer::bounds() const {
    if (points_.empty()) return Renderer::bounds();
    Bounds b(points_[0].position, {0, 0, 0});
    for (const Point& p : points_) b.Encapsulate(p.position);
    return b;
}

bool TrailRenderer::IsDrawable() const { return isActiveAndEnabled() && points_.size() >= 2; }

TrailRenderer::~TrailRenderer() {
    if (Runtime::Exists())
        if (auto* w = Runtime::Get().FindSystem<RenderWorld>()) w->Remove(this);
}

void TrailRenderer::OnEnable() {
    RenderWorld::Get().Add(this);
    Renderer::OnEnable();
}

void TrailRenderer::OnDisable() {
    // Dropped so that re-enabling elsewhere does not stretch the ribbon from the old place to the
    // new one.
    points_.clear();
    if (Runtime::Exists())
        if (auto* w = Runtime::Get().FindSystem<RenderWorld>()) w->Remove(this);
    Renderer::OnDisable();
}

}  // namespace eng
