#pragma once
#include <vector>

#include "engine/render/Renderer.h"

namespace eng {

/// A ribbon left behind a moving object (the sword's swing). While `emitting`, the object's
/// position is added as a point whenever it moved more than `minVertexDistance`; points older
/// than `time` seconds drop off the tail. Switching emission off keeps the tail fading out;
/// Clear() drops it at once.
class TrailRenderer : public Renderer {
public:
    TrailRenderer() : Renderer(RendererKind::Trail) {}
    ~TrailRenderer() override;
    bool emitting = true;
    float time = 0.25f;
    float minVertexDistance = 0.05f;
    float startWidth = 0.2f, endWidth = 0.0f;
    Color startColor = Color::White();
    Color endColor{1, 1, 1, 0};
    bool autodestruct = false;

    struct Point {
        Vector3 position;
        float age = 0;  // seconds since it was laid
    };
    const std::vector<Point>& points() const { return points_; }
    int positionCount() const { return static_cast<int>(points_.size()); }
    void Clear() { points_.clear(); }
    /// Width and colour at a point of the given age (0 = at the head).
    float WidthAt(float age) const;
    Color ColorAt(float age) const;

    /// Ages the points and lays a new one (the render system calls this once a frame).
    void Step(float dt);

    Bounds bounds() const override;
    bool IsDrawable() const override;
    const char* defaultMaterialPath() const override { return "Materials/Particle"; }
    void OnEnable() override;
    void OnDisable() override;

private:
    std::vector<Point> points_;
};

}  // namespace eng
