/*
 * Works out which canvas is the root, how large and how scaled it is, and places the root on the
 * screen or in front of its camera. Scale factor, pixel area and event camera are answered by the
 * topmost enabled canvas, whichever canvas in the tree is asked. FitToScreen draws on all three:
 * the camera decides the pixel area, the area feeds the scale, and area divided by scale gives the
 * size in canvas units. OnEnable registers with UiSystem and fits at once, using the frame number
 * that Awake stored.
 */
#include "engine/ui/Canvas.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/Screen.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/UiSystem.h"
#include "engine/util/Log.h"

namespace eng {

namespace {
uint64_t g_canvasSerial = 0;
}

// With reference 1080x1920 and screen 2160x1920 the ratios are 2 and 1: Expand gives 1, Shrink 2,
// and a match of 0.5 gives 2^0.5, about 1.41.
float CanvasScaler::ComputeScaleFactor(Vector2 screen) const {
    if (uiScaleMode == ScaleMode::ConstantPixelSize) return scaleFactor;
    // The negated comparisons also catch NaN, so the divisions and logarithms below only see
    // positive sizes.
    if (!(referenceResolution.x > 0) || !(referenceResolution.y > 0) || !(screen.x > 0) || !(screen.y > 0)) return 1.0f;
    const float rw = screen.x / referenceResolution.x, rh = screen.y / referenceResolution.y;
    switch (screenMatchMode) {
        case ScreenMatchMode::Expand: return std::min(rw, rh);
        case ScreenMatchMode::Shrink: return std::max(rw, rh);
        case ScreenMatchMode::MatchWidthOrHeight:
        default: {
            // by logarithm, so a screen twice as wide and half as high scales by 1 at 0.5
            const float m = math::Clamp01(matchWidthOrHeight);
            const float l = std::log2(rw) * (1.0f - m) + std::log2(rh) * m;
            return std::pow(2.0f, l);
        }
    }
}

bool Canvas::isRootCanvas() const {
    // A disabled canvas above does not count, so a nested canvas acts as root while those above it
    // are off.
    for (Transform* t = transform()->parent(); t; t = t->parent())
        if (auto* c = t->gameObject()->GetComponent<Canvas>(); c && c->enabled()) return false;
    return true;
}

Canvas* Canvas::rootCanvas() const {
    // The walk does not stop at the first hit; the last enabled canvas found is the topmost.
    Canvas* root = const_cast<Canvas*>(this);
    for (Transform* t = transform()->parent(); t; t = t->parent())
        if (auto* c = t->gameObject()->GetComponent<Canvas>(); c && c->enabled()) root = c;
    return root;
}

Canvas* Canvas::drawingCanvas() const {
    if (overrideSorting || isRootCanvas()) return const_cast<Canvas*>(this);
    for (Transform* t = transform()->parent(); t; t = t->parent())
        if (auto* c = t->gameObject()->GetComponent<Canvas>(); c && c->enabled() && (c->overrideSorting || c->isRootCanvas()))
            return c;
    return rootCanvas();
}

Camera* Canvas::eventCamera() const {
    const Canvas* root = rootCanvas();
    // The root's own root is itself, so this forwards once at most.
    if (root != this) return root->eventCamera();
    if (renderMode == RenderMode::ScreenSpaceOverlay) return nullptr;
    Camera* cam = worldCamera.get();
    if (cam && cam->isActiveAndEnabled()) return cam;
    // A camera canvas without an active camera gets null and is then laid out as an overlay; only
    // world space falls back to the main camera.
    return renderMode == RenderMode::WorldSpace ? Camera::main() : nullptr;
}

float Canvas::effectiveScaleFactor() const {
    const Canvas* root = rootCanvas();
    float s = root->scaleFactor;
    if (auto* scaler = root->GetComponent<CanvasScaler>(); scaler && scaler->enabled())
        s = scaler->ComputeScaleFactor(root->pixelRect().size());
    // FitToScreen divides by this value, so zero, tiny, negative or non-finite factors become 1.
    return (std::isfinite(s) && s > 1e-4f) ? s : 1.0f;
}

Rect Canvas::pixelRect() const {
    const Canvas* root = rootCanvas();
    if (root != this) return root->pixelRect();
    if (Camera* cam = eventCamera(); cam && renderMode == RenderMode::ScreenSpaceCamera) return cam->pixelRect();
    return {0, 0, static_cast<float>(Screen::width()), static_cast<float>(Screen::height())};
}

void Canvas::Awake() {
    RectTransform::Require(gameObject());
    file_ = TakeLayoutFile(this);
    // Incremented before use, so the first canvas gets 1 and 0 means Awake has not run.
    serial_ = ++g_canvasSerial;
    awakeFrame_ = Time::frameCount();
    EventSystem::current();  // pointers reach the UI once there is one
}

void Canvas::OnEnable() {
    UiSystem::Get().Add(this);
    FitToScreen();
}

void Canvas::OnDisable() {
    if (UiSystem* ui = UiSystem::Find()) ui->Remove(this);
}

void Canvas::FitToScreen() {
    RectTransform* rt = rectTransform();
    if (!rt || !isRootCanvas()) return;
    if (worldCamera.pending()) {
        // the camera may be a scene object built after the canvas: look again until the first frame has run
        const std::string path = worldCamera.path();
        // The path was copied first so that a failed lookup can be put back and tried again. For a
        // canvas awake in frame 10, failures in frames 10 and 11 are retried silently and one in
        // frame 12 is reported, once per canvas.
        if (!worldCamera.Resolve(transform())) {
            if (Time::frameCount() <= awakeFrame_ + 1 || reportedCamera_) {
                worldCamera.SetPath(path);
            } else {
                reportedCamera_ = true;
                ReportMissingNode(file_, this, "Canvas", "worldCamera", path);
            }
        }
    }
    // Left only after the camera lookup, because a world-space canvas needs worldCamera for its
    // pointer events.
    if (renderMode == RenderMode::WorldSpace) return;

    Camera* cam = eventCamera();
    const Rect px = pixelRect();
    const float s = effectiveScaleFactor();
    const Vector2 size = px.size() / s;
    rt->SetAnchors({0, 0}, {0, 0});
    rt->SetPivot({0.5f, 0.5f});
    rt->SetSizeDelta(size);

    Vector3 pos;
    Quaternion rot{1, 0, 0, 0};
    float scale = s;
    if (!cam) {
        pos = {px.center(), 0.0f};
    } else {
        const Transform* ct = cam->transform();
        // A plane at or before the near clip plane would be cut away, so it is moved just beyond
        // it.
        const float d = planeDistance > cam->nearClipPlane ? planeDistance : cam->nearClipPlane + 0.01f;
        rot = ct->rotation();
        pos = ct->position() + ct->forward() * d;
        // Height of the view at distance d: a 60 degree field of view at 100 units shows about
        // 115.5 units, so a canvas 1920 units high is scaled by about 0.06.
        const float worldHeight = cam->orthographic ? 2.0f * cam->orthographicSize
                                                    : 2.0f * d * std::tan(cam->fieldOfView * math::Deg2Rad * 0.5f);
        scale = size.y > 0 ? worldHeight / size.y : 1.0f;
    }
    Transform* parent = rt->parent();
    Vector3 localScale{scale};
    if (parent) {
        const Vector3 ps = parent->lossyScale();
        // Dividing by the parent's world scale cancels it out; an axis with zero scale is left
        // undivided.
        localScale = {ps.x != 0 ? scale / ps.x : scale, ps.y != 0 ? scale / ps.y : scale, ps.z != 0 ? scale / ps.z : scale};
    }
    // write only what changed: every write re-dirties the whole UI tree's matrices
    if (rt->localScale() != localScale) rt->SetLocalScale(localScale);
    if (parent) {
        // World values pass through the parent's transform and pick up rounding, so they are
        // compared with a tolerance; without a parent the local values compare exactly.
        if (!math::Approximately(rt->position(), pos)) rt->SetPosition(pos);
        if (math::Angle(rt->rotation(), rot) > 1e-4f) rt->SetRotation(rot);
    } else {
        if (rt->localPosition() != pos) rt->SetLocalPosition(pos);
        if (rt->localRotation() != rot) rt->SetLocalRotation(rot);
    }
}

}  // namespace eng
