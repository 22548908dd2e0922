/*
 * Keeps the list of enabled cameras and maps points between world, viewport and screen space.
 * Cameras enter the list in OnEnable and leave it in OnDisable; the lookups filter it once more by
 * active state and rank by depth or serial. Matrices, aspect and pixel rectangle are worked out
 * anew on each call, so a changed field or transform counts at once. Screen conversions go through
 * viewport space and pixelRect, and a Frustum built from a view-projection matrix rejects boxes
 * out of view.
 */
#include "engine/render/Camera.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Statics.h"
#include "engine/render/Screen.h"

namespace eng {
namespace {
std::vector<Camera*>& Enabled() {
    static std::vector<Camera*> list;
    return list;
}
uint64_t g_serial = 0;
struct ResetOnShutdown {
    ResetOnShutdown() {
        Statics::AddReset([] { Enabled().clear(); });
    }
};
}  // namespace

Frustum::Frustum(const Matrix4& m) {
    // rows of the matrix combined (Gribb and Hartmann): left, right, bottom, top, near, far
    auto row = [&](int r) { return Vector4(m[0][r], m[1][r], m[2][r], m[3][r]); };
    const Vector4 r0 = row(0), r1 = row(1), r2 = row(2), r3 = row(3);
    // A point is inside when -w <= x <= w in clip space, so the left plane is x + w >= 0, which is
    // row 3 plus row 0. The planes are not normalised: MaySee needs just the sign, and both its
    // terms scale alike.
    planes[0] = r3 + r0;
    planes[1] = r3 - r0;
    planes[2] = r3 + r1;
    planes[3] = r3 - r1;
    planes[4] = r3 + r2;
    planes[5] = r3 - r2;
}

bool Frustum::MaySee(const Bounds& b) const {
    for (const Vector4& p : planes) {
        const float d = p.x * b.center.x + p.y * b.center.y + p.z * b.center.z + p.w;
        // The reach of the half sizes along the plane normal, so d + r is the value at the corner
        // deepest inside. For plane (1, 0, 0, 1), centre x -3 and half size 1, d is -2 and r is 1:
        // the sum -1 puts the whole box outside.
        const float r = std::fabs(p.x) * b.extents.x + std::fabs(p.y) * b.extents.y + std::fabs(p.z) * b.extents.z;
        if (d + r < 0) return false;  // NaN compares false: kept
    }
    return true;
}

void Camera::OnEnable() {
    static ResetOnShutdown reset;
    // The serial is given once and survives disabling, so a camera switched back on keeps its rank
    // though it goes to the end of the list.
    if (serial_ == 0) serial_ = ++g_serial;
    auto& l = Enabled();
    if (std::find(l.begin(), l.end(), this) == l.end()) l.push_back(this);
}

void Camera::OnDisable() {
    auto& l = Enabled();
    l.erase(std::remove(l.begin(), l.end(), this), l.end());
}

void Camera::allCameras(std::vector<Camera*>& out) {
    out.clear();
    for (Camera* c : Enabled())
        if (c->isActiveAndEnabled()) out.push_back(c);
    // serials are unique, so this order is total (and a plain sort needs no buffer)
    std::sort(out.begin(), out.end(), [](const Camera* a, const Camera* b) {
        return a->depth != b->depth ? a->depth < b->depth : a->serial_ < b->serial_;
    });
}

std::vector<Camera*> Camera::allCameras() {
    std::vector<Camera*> out;
    allCameras(out);
    return out;
}

Camera* Camera::main() {
    Camera* firstAny = nullptr;
    Camera* best = nullptr;
    for (Camera* c : Enabled()) {
        if (!c->isActiveAndEnabled()) continue;
        if (!firstAny || c->serial_ < firstAny->serial_) firstAny = c;
        if (c->gameObject()->tag() == "MainCamera" && (!best || c->serial_ < best->serial_)) best = c;
    }
    return best ? best : firstAny;
}

Rect Camera::pixelRect() const {
    const float w = targetTexture ? static_cast<float>(targetTexture->width()) : static_cast<float>(Screen::width());
    const float h = targetTexture ? static_cast<float>(targetTexture->height()) : static_cast<float>(Screen::height());
    const float x0 = math::Clamp01(rect.x), y0 = math::Clamp01(rect.y);
    // Both edges are clamped rather than the width, so a part off the target is cut away: x -0.25
    // with width 0.5 gives edges 0 and 0.25.
    const float x1 = math::Clamp01(rect.x + rect.width), y1 = math::Clamp01(rect.y + rect.height);
    return {x0 * w, y0 * h, std::max(x1 - x0, 0.0f) * w, std::max(y1 - y0, 0.0f) * h};
}

int Camera::pixelWidth() const { return static_cast<int>(std::lround(pixelRect().width)); }
int Camera::pixelHeight() const { return static_cast<int>(std::lround(pixelRect().height)); }

float Camera::aspect() const {
    if (aspectOverride_ > 0) return aspectOverride_;
    Rect r = pixelRect();
    return r.height > 0 ? r.width / r.height : 1.0f;
}

Matrix4 Camera::projectionMatrix() const {
    const float n = std::max(nearClipPlane, 1e-4f);
    // Far is kept beyond near, since equal planes would divide by zero in either projection.
    const float f = std::max(farClipPlane, n + 1e-3f);
    if (orthographic) {
        const float h = orthographicSize, w = orthographicSize * aspect();
        return glm::ortho(-w, w, -h, h, n, f);
    }
    return glm::perspective(math::Clamp(fieldOfView, 1e-3f, 179.0f) * math::Deg2Rad, aspect(), n, f);
}

Matrix4 Camera::worldToCameraMatrix() const {
    const Transform* t = transform();
    // Scale is left out of the pose, so a scaled object does not stretch the view.
    Matrix4 pose = glm::translate(Matrix4(1.0f), t->position()) * glm::mat4_cast(t->rotation());
    // our cameras look along +Z; GL views look along -Z
    return glm::scale(Matrix4(1.0f), Vector3{1, 1, -1}) * glm::inverse(pose);
}

Vector3 Camera::WorldToViewportPoint(const Vector3& world) const {
    Vector4 clip = viewProjectionMatrix() * Vector4(world, 1.0f);
    float w = clip.w;
    if (std::fabs(w) < 1e-7f) w = w < 0 ? -1e-7f : 1e-7f;
    const Vector3 d = world - transform()->position();
    // z is the distance along forward, not clip depth, which is the form ViewportToWorldPoint
    // takes back.
    return {clip.x / w * 0.5f + 0.5f, clip.y / w * 0.5f + 0.5f, glm::dot(d, transform()->forward())};
}

Vector3 Camera::ViewportToWorldPoint(const Vector3& v) const {
    const float nx = v.x * 2 - 1, ny = v.y * 2 - 1, d = v.z;
    Vector3 local;
    if (orthographic) {
        local = {nx * orthographicSize * aspect(), ny * orthographicSize, d};
    } else {
        // Half the view height at distance 1: a 60 degree field gives about 0.577, so at distance
        // 10 the top edge lies 5.77 above the axis.
        const float t = std::tan(math::Clamp(fieldOfView, 1e-3f, 179.0f) * math::Deg2Rad * 0.5f);
        local = {nx * d * t * aspect(), ny * d * t, d};
    }
    const Transform* tr = transform();
    return tr->position() + tr->rotation() * local;
}

Vector3 Camera::ScreenToViewportPoint(const Vector3& s) const {
    Rect r = pixelRect();
    return {r.width > 0 ? (s.x - r.x) / r.width : 0.0f, r.height > 0 ? (s.y - r.y) / r.height : 0.0f, s.z};
}

Vector3 Camera::ViewportToScreenPoint(const Vector3& v) const {
    Rect r = pixelRect();
    return {r.x + v.x * r.width, r.y + v.y * r.height, v.z};
}

Vector3 Camera::WorldToScreenPoint(const Vector3& world) const { return ViewportToScreenPoint(WorldToViewportPoint(world)); }
Vector3 Camera::ScreenToWorldPoint(const Vector3& s) const { return ViewportToWorldPoint(ScreenToViewportPoint(s)); }

Ray Camera::ViewportPointToRay(const Vector3& v) const {
    const Vector3 nearPoint = ViewportToWorldPoint({v.x, v.y, nearClipPlane});
    // Orthographic rays run parallel to forward, while perspective ones fan out from the camera
    // position.
    if (orthographic) return Ray(nearPoint, transform()->forward());
    return Ray(nearPoint, nearPoint - transform()->position());
}

Ray Camera::ScreenPointToRay(const Vector3& s) const { return ViewportPointToRay(ScreenToViewportPoint(s)); }

}  // namespace eng
