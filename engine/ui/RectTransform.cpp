/*
 * Works out UI rects from anchors, pivot and size delta against the parent's rect, and converts
 * between screen, world and local points. The local position is what is stored and the anchored
 * position is computed from it, so a change of shape would shift anchored positions throughout the
 * subtree. The setters for anchors, pivot and size delta therefore go through Reshape, which notes
 * those positions first and puts them back afterwards. The screen tests at the end cast a ray onto
 * the rect's plane.
 */
#include "engine/ui/RectTransform.h"

#include <cmath>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"

namespace eng {

RectTransform* RectTransform::Of(const GameObject* g) { return g ? Of(g->transform()) : nullptr; }
RectTransform* RectTransform::Of(const Component* c) { return c ? Of(c->gameObject()) : nullptr; }

RectTransform* RectTransform::Require(GameObject* g) {
    if (!g) return nullptr;
    if (RectTransform* rt = Of(g->transform())) return rt;
    return g->ReplaceTransform<RectTransform>();
}

Rect RectTransform::parentRect() const {
    if (const RectTransform* p = parentRectTransform()) return p->rect();
    return {};
}

Rect RectTransform::rect() const { return rectIn(parentRect()); }

// The size delta is added to what the anchors span: in a parent 200 wide, anchors 0 to 1 and a
// delta of -20 give 180, and a pivot of 0.5 puts the left edge at -90. The result is relative to
// the pivot.
Rect RectTransform::rectIn(const Rect& pr) const {
    const Vector2 size = sizeDelta_ + (anchorMax_ - anchorMin_) * pr.size();
    return {-pivot_.x * size.x, -pivot_.y * size.y, size.x, size.y};
}

void RectTransform::WorldCornersOf(const Rect& r, Vector3 out[4]) const {
    const Matrix4& m = localToWorldMatrix();
    const Vector3 ax = Vector3(m[0]), ay = Vector3(m[1]);
    const Vector3 base = Vector3(m[3]) + ax * r.x + ay * r.y;
    out[0] = base;
    out[1] = base + ay * r.height;
    out[2] = base + ay * r.height + ax * r.width;
    out[3] = base + ax * r.width;
}

// The point anchored positions count from: between the two anchors at the pivot's fraction, in the
// parent's local space.
Vector2 RectTransform::AnchorReference(const Rect& p) const {
    const Vector2 a = anchorMin_ + (anchorMax_ - anchorMin_) * pivot_;
    return p.position() + a * p.size();
}

Vector2 RectTransform::anchoredPosition() const {
    return Vector2(localPos_) - AnchorReference(parentRect());
}

void RectTransform::SetLocalXY(Vector2 xy) {
    if (localPos_.x == xy.x && localPos_.y == xy.y) return;
    localPos_.x = xy.x;
    localPos_.y = xy.y;
    MarkDirty();
}

void RectTransform::SetAnchoredPosition(Vector2 v) { SetLocalXY(AnchorReference(parentRect()) + v); }

void RectTransform::SetAnchoredPosition3D(Vector3 v) {
    SetAnchoredPosition({v.x, v.y});
    if (localPos_.z != v.z) {
        localPos_.z = v.z;
        MarkDirty();
    }
}

namespace {
struct Kept {
    RectTransform* rt;
    Vector2 anchored;
};
// shared scratch: reshaping happens every frame for bars and layouts, and must not allocate
std::vector<Kept>& Scratch() {
    static std::vector<Kept> v;
    return v;
}
void Collect(RectTransform* rt, std::vector<Kept>& out) {
    out.push_back({rt, rt->anchoredPosition()});
    for (Transform* c : rt->children())
        if (RectTransform* r = RectTransform::Of(c)) Collect(r, out);
}
uint64_t g_shapeVersion = 0;
}  // namespace

uint64_t RectTransform::ShapeVersion() { return g_shapeVersion; }

template <class F>
void RectTransform::Reshape(F&& change) {
    // The setters return early on equal values, so repeating one does not raise the version, and
    // neither does a move alone.
    ++g_shapeVersion;
    auto& keep = Scratch();
    // The list works as a stack: a nested call would add its entries above `start` and drop just
    // those.
    const size_t start = keep.size();
    // Has to come before the change, while the old shape still gives the old anchored positions.
    // When a parent with pivot 0.5 widens from 200 to 400, a child anchored at 1 with offset -10
    // goes from local x 90 to 190.
    Collect(this, keep);
    change();
    for (size_t i = start; i < keep.size(); ++i) keep[i].rt->SetAnchoredPosition(keep[i].anchored);
    keep.resize(start);
}

void RectTransform::SetAnchorMin(Vector2 v) {
    if (v == anchorMin_) return;
    Reshape([&] { anchorMin_ = v; });
}
void RectTransform::SetAnchorMax(Vector2 v) {
    if (v == anchorMax_) return;
    Reshape([&] { anchorMax_ = v; });
}
void RectTransform::SetAnchors(Vector2 mn, Vector2 mx) {
    if (mn == anchorMin_ && mx == anchorMax_) return;
    Reshape([&] {
        anchorMin_ = mn;
        anchorMax_ = mx;
    });
}
void RectTransform::SetPivot(Vector2 v) {
    if (v == pivot_) return;
    Reshape([&] { pivot_ = v; });
}
void RectTransform::SetSizeDelta(Vector2 v) {
    if (v == sizeDelta_) return;
    Reshape([&] { sizeDelta_ = v; });
}

Vector2 RectTransform::offsetMin() const { return anchoredPosition() - sizeDelta_ * pivot_; }
Vector2 RectTransform::offsetMax() const { return anchoredPosition() + sizeDelta_ * (Vector2{1, 1} - pivot_); }

// Moves the lower left corner and leaves the upper right in place. With delta 100, pivot 0.5 and
// anchored 0, going from -50 to -30 gives delta 80 and anchored 10, so the upper offset stays 50.
void RectTransform::SetOffsetMin(Vector2 v) {
    const Vector2 offset = v - offsetMin();
    const Vector2 anchored = anchoredPosition() + offset * (Vector2{1, 1} - pivot_);
    SetSizeDelta(sizeDelta_ - offset);
    SetAnchoredPosition(anchored);
}

void RectTransform::SetOffsetMax(Vector2 v) {
    const Vector2 offset = v - offsetMax();
    const Vector2 anchored = anchoredPosition() + offset * pivot_;
    SetSizeDelta(sizeDelta_ + offset);
    SetAnchoredPosition(anchored);
}

void RectTransform::SetSizeWithCurrentAnchors(int axis, float size) {
    if (axis != 0 && axis != 1) return;
    const Rect pr = parentRect();
    Vector2 sd = sizeDelta_;
    // The inverse of rectIn: a size of 150 in a parent of 200 with anchors 0 to 1 needs a delta of
    // -50.
    sd[axis] = size - pr.size()[axis] * (anchorMax_[axis] - anchorMin_[axis]);
    SetSizeDelta(sd);
}

// Edges are 0 left, 1 right, 2 bottom and 3 top; other values do nothing. Both anchors close on
// the edge first, which makes the size delta the full size. From the top, inset 10, size 40 and
// pivot 0.5 give -10 - 20 = -30.
void RectTransform::SetInsetAndSizeFromParentEdge(int edge, float inset, float size) {
    if (edge < 0 || edge > 3) return;
    const int axis = edge < 2 ? 0 : 1;
    const bool fromEnd = edge == 1 || edge == 3;
    const float anchor = fromEnd ? 1.0f : 0.0f;
    Vector2 mn = anchorMin_, mx = anchorMax_;
    mn[axis] = anchor;
    mx[axis] = anchor;
    SetAnchors(mn, mx);
    Vector2 sd = sizeDelta_;
    sd[axis] = size;
    SetSizeDelta(sd);
    Vector2 ap = anchoredPosition();
    ap[axis] = fromEnd ? -inset - size * (1.0f - pivot_[axis]) : inset + size * pivot_[axis];
    SetAnchoredPosition(ap);
}

void RectTransform::GetLocalCorners(Vector3 out[4]) const {
    const Rect r = rect();
    out[0] = {r.xMin(), r.yMin(), 0};
    out[1] = {r.xMin(), r.yMax(), 0};
    out[2] = {r.xMax(), r.yMax(), 0};
    out[3] = {r.xMax(), r.yMin(), 0};
}

void RectTransform::GetWorldCorners(Vector3 out[4]) const { WorldCornersOf(rect(), out); }

std::string RectTransform::HierarchyPath() const {
    std::string path = name();
    for (const Transform* p = parent(); p; p = p->parent()) path = p->name() + "/" + path;
    return path;
}

// ------------------------------------------------------------------ utility
namespace RectTransformUtility {

namespace {
// the ray a screen point stands for: straight into the screen for overlay canvases
void ScreenRay(Vector2 screen, const Camera* cam, Vector3& origin, Vector3& dir) {
    // Without a camera a screen point is used directly as world x and y; WorldToScreenPoint does
    // the same in reverse.
    if (!cam) {
        origin = {screen.x, screen.y, -1.0e5f};
        dir = {0, 0, 1};
        return;
    }
    Ray r = cam->ScreenPointToRay(screen);
    origin = r.origin;
    dir = r.direction;
}
}  // namespace

bool ScreenPointToWorldPointInRectangle(const RectTransform* rect, Vector2 screen, const Camera* cam, Vector3& world) {
    if (!rect) return false;
    Vector3 origin, dir;
    ScreenRay(screen, cam, origin, dir);
    const Matrix4& m = rect->localToWorldMatrix();
    const Vector3 planePoint = Vector3(m[3]);
    Vector3 normal = glm::cross(Vector3(m[0]), Vector3(m[1]));
    const float nl = glm::length(normal);
    if (nl < 1e-12f) return false;  // scaled to nothing
    normal /= nl;
    const float denom = glm::dot(dir, normal);
    if (std::fabs(denom) < 1e-8f) return false;  // seen edge-on
    const float t = glm::dot(planePoint - origin, normal) / denom;
    world = origin + dir * t;
    return true;
}

bool ScreenPointToLocalPointInRectangle(const RectTransform* rect, Vector2 screen, const Camera* cam, Vector2& local) {
    Vector3 world;
    if (!ScreenPointToWorldPointInRectangle(rect, screen, cam, world)) return false;
    local = Vector2(rect->InverseTransformPoint(world));
    return true;
}

bool RectangleContainsScreenPoint(const RectTransform* rect, Vector2 screen, const Camera* cam) {
    Vector2 local;
    if (!ScreenPointToLocalPointInRectangle(rect, screen, cam, local)) return false;
    const Rect r = rect->rect();
    // The local point and rect() both count from the pivot, so they compare directly; a point on
    // an edge is inside.
    return local.x >= r.xMin() && local.x <= r.xMax() && local.y >= r.yMin() && local.y <= r.yMax();
}

Vector2 WorldToScreenPoint(const Camera* cam, const Vector3& world) {
    if (!cam) return {world.x, world.y};
    return Vector2(cam->WorldToScreenPoint(world));
}

}  // namespace RectTransformUtility
}  // namespace eng
