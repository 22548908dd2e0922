/*
 * Moves a content rectangle inside a view rectangle by drag, wheel, glide and spring. Both are
 * measured as boxes in the view's local space, and CalculateOffset turns them into the shift that
 * would close a gap at an end. The pointer handlers place the content at once and leave flags
 * behind; LateUpdate measures the drag speed, springs or glides the content after release, and
 * then reports a changed position. Without content nothing moves.
 */
#include "engine/ui/ScrollRect.h"

#include <cmath>
#include <limits>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

namespace eng {

namespace {
// One step of a critically damped spring towards target. The speed lives in velocity between
// calls, so the caller has to keep it. The floor on smoothTime keeps the division finite when
// elasticity is 0.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * dt;
    // Approximates exp(-x) and stays between 0 and 1 for positive x, so a long frame does not make
    // the spring blow up.
    const float e = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    const float change = current - target;
    const float temp = (velocity + omega * change) * dt;
    velocity = (velocity - omega * temp) * e;
    float out = target + (change + temp) * e;
    // True when the step passed the target from either side: going from 0 to 10, an out of 11
    // gives true == true. The result then lands on the target with speed 0.
    if ((target - current > 0.0f) == (out > target)) {
        out = target;
        velocity = (out - target) / dt;
    }
    return out;
}

// Shortens an overshoot to the stretch that is shown, keeping its sign and never exceeding
// viewSize. With a view of 100, an overshoot of 100 gives (1 - 1 / 1.55) * 100, about 35.5.
float RubberDelta(float over, float viewSize) {
    if (viewSize <= 0) return 0;
    return (1.0f - 1.0f / (std::fabs(over) * 0.55f / viewSize + 1.0f)) * viewSize * (over < 0 ? -1.0f : 1.0f);
}
}  // namespace

void ScrollRect::Awake() {
    // Comes before the links are resolved because it may replace the object's plain Transform,
    // which would leave earlier pointers to it stale.
    RectTransform::Require(gameObject());
    const std::string file = TakeLayoutFile(this);
    ResolveNode(content, this, file, "ScrollRect", "content");
    ResolveNode(viewport, this, file, "ScrollRect", "viewport");
}

// Forgetting the drag and the speed keeps a re-enabled view from resuming an old glide; OnDrag
// then waits for a new OnBeginDrag.
void ScrollRect::OnDisable() {
    dragging_ = false;
    scrolling_ = false;
    velocity_ = {0, 0};
}

RectTransform* ScrollRect::viewRect() const {
    if (RectTransform* v = viewport.get()) return v;
    return RectTransform::Of(this);
}

ScrollRect::Box ScrollRect::ViewBounds() const {
    Box b;
    if (RectTransform* v = viewRect()) {
        const Rect r = v->rect();
        b.min = r.position();
        b.max = r.position() + r.size();
    }
    return b;
}

// Takes the content's world corners into the view's local space and boxes them, so scaled or
// rotated content is measured in the same units as ViewBounds.
ScrollRect::Box ScrollRect::ContentBounds() const {
    Box b;
    RectTransform* c = content.get();
    RectTransform* v = viewRect();
    if (!c || !v) return b;
    Vector3 corners[4];
    c->GetWorldCorners(corners);
    const Matrix4 toView = v->worldToLocalMatrix();
    b.min = b.max = Vector2(toView * Vector4(corners[0], 1.0f));
    for (int i = 1; i < 4; ++i) {
        const Vector2 p = Vector2(toView * Vector4(corners[i], 1.0f));
        b.min = glm::min(b.min, p);
        b.max = glm::max(b.max, p);
    }
    // content smaller than the view counts as view-sized, placed by its pivot
    const Box view = ViewBounds();
    // With a view 100 high, content 60 high and pivot y 1, the excess of 40 all goes below, which
    // keeps the content at the top.
    const Vector2 pivot = c->pivot();
    for (int a = 0; a < 2; ++a) {
        const float excess = view.size()[a] - b.size()[a];
        if (excess > 0) {
            b.min[a] -= excess * pivot[a];
            b.max[a] += excess * (1.0f - pivot[a]);
        }
    }
    return b;
}

// The shift that brings content back to the view's edge once it has moved by delta, or zero while
// it still covers the view. For a view of 0..100 and content at 20..320, x is -20. One test per
// axis is enough because ContentBounds is at least view-sized.
Vector2 ScrollRect::CalculateOffset(Vector2 delta) const {
    Vector2 offset{0, 0};
    if (movementType == MovementType::Unrestricted) return offset;
    const Box cb = ContentBounds(), vb = ViewBounds();
    const Vector2 mn = cb.min + delta, mx = cb.max + delta;
    if (horizontal) {
        if (mn.x > vb.min.x) offset.x = vb.min.x - mn.x;
        else if (mx.x < vb.max.x) offset.x = vb.max.x - mx.x;
    }
    if (vertical) {
        if (mx.y < vb.max.y) offset.y = vb.max.y - mx.y;
        else if (mn.y > vb.min.y) offset.y = vb.min.y - mn.y;
    }
    return offset;
}

void ScrollRect::SetContentAnchoredPosition(Vector2 p) {
    RectTransform* c = content.get();
    if (!c) return;
    const Vector2 cur = c->anchoredPosition();
    if (!horizontal) p.x = cur.x;
    if (!vertical) p.y = cur.y;
    if (p != cur) c->SetAnchoredPosition(p);
}

void ScrollRect::OnInitializePotentialDrag(PointerEventData& e) {
    if (e.button != PointerButton::Left) return;
    velocity_ = {0, 0};
}

// Records pointer and content positions as a pair. OnDrag measures from this start instead of
// adding up steps, so the rubber stretch does not compound from event to event.
void ScrollRect::OnBeginDrag(PointerEventData& e) {
    RectTransform* c = content.get();
    if (e.button != PointerButton::Left || !isActiveAndEnabled() || !c) return;
    pointerStartLocal_ = {0, 0};
    RectTransformUtility::ScreenPointToLocalPointInRectangle(viewRect(), e.position, e.pressEventCamera(), pointerStartLocal_);
    contentStart_ = c->anchoredPosition();
    dragging_ = true;
}

void ScrollRect::OnDrag(PointerEventData& e) {
    RectTransform* c = content.get();
    if (!dragging_ || e.button != PointerButton::Left || !isActiveAndEnabled() || !c) return;
    Vector2 local;
    if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(viewRect(), e.position, e.pressEventCamera(), local)) return;
    Vector2 position = contentStart_ + (local - pointerStartLocal_);
    const Vector2 offset = CalculateOffset(position - c->anchoredPosition());
    position += offset;
    // Position now sits on the edge, and subtracting the shortened offset lets it stretch past: an
    // offset of -100 in a view of 100 ends about 35.5 beyond the edge.
    if (movementType == MovementType::Elastic) {
        const Box vb = ViewBounds();
        if (offset.x != 0) position.x -= RubberDelta(offset.x, vb.size().x);
        if (offset.y != 0) position.y -= RubberDelta(offset.y, vb.size().y);
    }
    SetContentAnchoredPosition(position);
}

void ScrollRect::OnEndDrag(PointerEventData& e) {
    if (e.button != PointerButton::Left) return;
    dragging_ = false;
}

void ScrollRect::OnScroll(PointerEventData& e) {
    RectTransform* c = content.get();
    if (!isActiveAndEnabled() || !c) return;
    Vector2 delta = e.scrollDelta;
    delta.y = -delta.y;  // wheel up shows what is above
    // A view that scrolls one way takes the stronger wheel axis, so a sideways wheel also moves a
    // vertical list.
    if (vertical && !horizontal) {
        if (std::fabs(delta.x) > std::fabs(delta.y)) delta.y = delta.x;
        delta.x = 0;
    }
    if (horizontal && !vertical) {
        if (std::fabs(delta.y) > std::fabs(delta.x)) delta.x = delta.y;
        delta.y = 0;
    }
    Vector2 position = c->anchoredPosition() + delta * scrollSensitivity;
    // Elastic content may pass its end here; LateUpdate pulls it back.
    if (movementType == MovementType::Clamped) position += CalculateOffset(position - c->anchoredPosition());
    SetContentAnchoredPosition(position);
    scrolling_ = true;
}

void ScrollRect::LateUpdate() {
    RectTransform* c = content.get();
    if (!c) return;
    const float dt = Time::unscaledDeltaTime();
    // The drag speed and the spring both divide by dt.
    if (dt <= 0) return;
    const Vector2 offset = CalculateOffset({0, 0});
    if (!dragging_ && (offset != Vector2{0, 0} || velocity_ != Vector2{0, 0})) {
        Vector2 position = c->anchoredPosition();
        for (int a = 0; a < 2; ++a) {
            if (movementType == MovementType::Elastic && offset[a] != 0) {
                float speed = velocity_[a];
                // A wheel step since the last update makes the spring three times slower for this
                // one update, so it fights the wheel less.
                const float smooth = scrolling_ ? elasticity * 3.0f : elasticity;
                position[a] = SmoothDamp(position[a], position[a] + offset[a], speed, smooth, dt);
                if (std::fabs(speed) < 1) speed = 0;
                velocity_[a] = speed;
            } else if (inertia) {
                // Raising the rate to dt makes the slowdown independent of frame rate: at 0.135,
                // about 13.5% of the speed is left after one second.
                velocity_[a] *= std::pow(decelerationRate, dt);
                if (std::fabs(velocity_[a]) < 1) velocity_[a] = 0;
                position[a] += velocity_[a] * dt;
            } else {
                velocity_[a] = 0;
            }
        }
        if (movementType == MovementType::Clamped) position += CalculateOffset(position - c->anchoredPosition());
        SetContentAnchoredPosition(position);
    }
    // Has to run before prevPosition_ is refreshed below, or the measured speed would be 0.
    // Blending evens out jerky input: at dt 0.02 a fifth of the new speed is taken.
    if (dragging_ && inertia) {
        const Vector2 now = (c->anchoredPosition() - prevPosition_) / dt;
        velocity_ = velocity_ + (now - velocity_) * math::Clamp01(dt * 10.0f);
    }
    const Box cb = ContentBounds(), vb = ViewBounds();
    const Vector2 pos = c->anchoredPosition();
    // The new state is stored before the event runs, so a listener that moves the content causes
    // another event at the next update.
    if (cb != prevContent_ || vb != prevView_ || pos != prevPosition_) {
        prevContent_ = cb;
        prevView_ = vb;
        prevPosition_ = pos;
        onValueChanged.Invoke(normalizedPosition());
    }
    scrolling_ = false;
}

// The share of the hidden width that lies left of the view: view 0..100 and content -50..250 give
// 50 / 200 = 0.25. Content that fits has no hidden width to divide by, so the answer is 0 or 1.
float ScrollRect::horizontalNormalizedPosition() const {
    const Box cb = ContentBounds(), vb = ViewBounds();
    if (cb.size().x <= vb.size().x || std::fabs(cb.size().x - vb.size().x) < 1e-4f) return vb.min.x > cb.min.x ? 1.0f : 0.0f;
    return (vb.min.x - cb.min.x) / (cb.size().x - vb.size().x);
}

float ScrollRect::verticalNormalizedPosition() const {
    const Box cb = ContentBounds(), vb = ViewBounds();
    if (cb.size().y <= vb.size().y || std::fabs(cb.size().y - vb.size().y) < 1e-4f) return vb.min.y > cb.min.y ? 1.0f : 0.0f;
    return (vb.min.y - cb.min.y) / (cb.size().y - vb.size().y);
}

void ScrollRect::SetNormalizedPosition(Vector2 v) {
    SetNormalizedPositionOnAxis(v.x, 0);
    SetNormalizedPositionOnAxis(v.y, 1);
}

// Works back from the wanted lower edge: with a view of 0..100, content 300 long and v 0.5, that
// edge goes to -100. It writes the position directly, so it also moves an axis that horizontal or
// vertical locks for the user.
void ScrollRect::SetNormalizedPositionOnAxis(float v, int axis) {
    RectTransform* c = content.get();
    if (!c || !std::isfinite(v)) return;
    const Box cb = ContentBounds(), vb = ViewBounds();
    const float hidden = cb.size()[axis] - vb.size()[axis];
    const float wantMin = vb.min[axis] - math::Clamp01(v) * hidden;
    Vector2 p = c->anchoredPosition();
    p[axis] += wantMin - cb.min[axis];
    if (std::fabs(p[axis] - c->anchoredPosition()[axis]) > 0.01f) {
        c->SetAnchoredPosition(p);
        velocity_[axis] = 0;
    }
}

}  // namespace eng
