#pragma once
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Math.h"
#include "engine/math/Ray.h"
#include "engine/render/Bounds.h"
#include "engine/render/Rect.h"
#include "engine/render/Texture.h"

namespace eng {

/// The six planes of what a view-projection matrix shows. A box wholly outside one of them is
/// not seen, so the draw list leaves it out.
struct Frustum {
    Vector4 planes[6];
    explicit Frustum(const Matrix4& viewProj);
    /// False only when the box is surely outside (a box that is not a number counts as seen).
    bool MaySee(const Bounds& b) const;
};

enum class CameraClearFlags { Skybox = 1, SolidColor = 2, Depth = 3, Nothing = 4 };

/// A view into the scene. Several cameras draw in order of `depth` (lowest first), each into its
/// own viewport (`rect`, normalised) of the screen or of its `targetTexture`, showing the layers
/// in `cullingMask`. Screen points are pixels from the bottom-left corner of the screen (or target);
/// their z is the distance in front of the camera in world units. The camera looks along its +Z.
class Camera : public Component {
public:
    bool orthographic = false;
    float fieldOfView = 60.0f;      // vertical, degrees
    float orthographicSize = 5.0f;  // half the view height in world units
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;
    CameraClearFlags clearFlags = CameraClearFlags::Skybox;
    Color backgroundColor{0.19f, 0.30f, 0.47f, 0.0f};
    Rect rect{0, 0, 1, 1};  // viewport, normalised to the target
    float depth = 0.0f;
    int cullingMask = -1;   // bit per layer
    std::shared_ptr<Texture> targetTexture;

    /// The first enabled camera tagged "MainCamera" (else the first enabled camera), or null.
    static Camera* main();
    /// Enabled cameras on active objects, sorted by depth (ties in creation order).
    static std::vector<Camera*> allCameras();
    /// The same into `out`, reusing its storage.
    static void allCameras(std::vector<Camera*>& out);
    static int allCamerasCount() { return static_cast<int>(allCameras().size()); }

    /// Whether this camera draws objects on `layer`.
    bool SeesLayer(int layer) const { return (cullingMask >> (layer & 31)) & 1; }

    /// Viewport in pixels of the screen (or the target texture).
    Rect pixelRect() const;
    int pixelWidth() const;
    int pixelHeight() const;
    float aspect() const;
    /// Forces an aspect ratio (0 = follow the viewport).
    void SetAspect(float a) { aspectOverride_ = a; }
    void ResetAspect() { aspectOverride_ = 0; }

    /// OpenGL-style matrices: the view looks down -Z, clip space z in [-1, 1].
    Matrix4 projectionMatrix() const;
    Matrix4 worldToCameraMatrix() const;
    Matrix4 viewProjectionMatrix() const { return projectionMatrix() * worldToCameraMatrix(); }

    Vector3 WorldToScreenPoint(const Vector3& world) const;
    Vector3 ScreenToWorldPoint(const Vector3& screen) const;
    Vector3 WorldToViewportPoint(const Vector3& world) const;
    Vector3 ViewportToWorldPoint(const Vector3& viewport) const;
    Vector3 ScreenToViewportPoint(const Vector3& screen) const;
    Vector3 ViewportToScreenPoint(const Vector3& viewport) const;
    /// A ray from the near plane through a screen point (its z is ignored).
    Ray ScreenPointToRay(const Vector3& screen) const;
    Ray ScreenPointToRay(const Vector2& screen) const { return ScreenPointToRay(Vector3{screen, 0}); }
    Ray ViewportPointToRay(const Vector3& viewport) const;

    void OnEnable() override;
    void OnDisable() override;

    /// Creation order among cameras (ties of depth).
    uint64_t serial() const { return serial_; }

private:
    float aspectOverride_ = 0;
    uint64_t serial_ = 0;
};

}  // namespace eng
