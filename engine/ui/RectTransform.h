#pragma once
#include <string>
#include <typeinfo>

#include "engine/core/Transform.h"
#include "engine/math/Math.h"
#include "engine/render/Rect.h"

namespace eng {

class Camera;
class Component;

/// A UI node's transform: a rectangle placed by anchors in its parent's rectangle.
/// The anchors (normalised points of the parent rect) and the size delta give the size; the
/// anchored position is the pivot's offset from the anchor reference point (the point between the
/// anchors chosen by the pivot). Local position and anchored position are two views of one value:
/// setting either moves the node, and resizing a parent keeps every child's anchored position.
/// A rect transform whose parent is no rect transform treats the parent's rect as empty.
class RectTransform : public Transform {
public:
    explicit RectTransform(GameObject* owner) : Transform(owner) {}

    /// The rect transform of a transform / object / component, or null.
    static RectTransform* Of(Transform* t) {
        // asked for every node of every walk: the exact-type checks spare most dynamic casts
        if (!t) return nullptr;
        const std::type_info& type = typeid(*t);
        if (type == typeid(RectTransform)) return static_cast<RectTransform*>(t);
        if (type == typeid(Transform)) return nullptr;
        return dynamic_cast<RectTransform*>(t);
    }
    static RectTransform* Of(const GameObject* g);
    static RectTransform* Of(const Component* c);
    /// The object's rect transform, swapped in when it has a plain one (pose and children kept;
    /// the old Transform pointer is gone afterwards).
    static RectTransform* Require(GameObject* g);

    Vector2 anchorMin() const { return anchorMin_; }
    Vector2 anchorMax() const { return anchorMax_; }
    Vector2 pivot() const { return pivot_; }
    Vector2 sizeDelta() const { return sizeDelta_; }
    Vector2 anchoredPosition() const;
    Vector3 anchoredPosition3D() const { return {anchoredPosition(), localPosition().z}; }
    /// Lower-left corner's offset from the lower-left anchor; upper-right's from the upper-right anchor.
    Vector2 offsetMin() const;
    Vector2 offsetMax() const;

    void SetAnchorMin(Vector2 v);
    void SetAnchorMax(Vector2 v);
    void SetAnchors(Vector2 min, Vector2 max);
    void SetPivot(Vector2 v);
    void SetSizeDelta(Vector2 v);
    void SetAnchoredPosition(Vector2 v);
    void SetAnchoredPosition3D(Vector3 v);
    void SetOffsetMin(Vector2 v);
    void SetOffsetMax(Vector2 v);
    /// Makes the size along one axis (0 x, 1 y) equal to `size`, keeping the anchors.
    void SetSizeWithCurrentAnchors(int axis, float size);
    /// Anchors to one edge of the parent (0 left, 1 right, 2 bottom, 3 top) `inset` away, `size` long.
    void SetInsetAndSizeFromParentEdge(int edge, float inset, float size);

    /// The rectangle in local space (relative to the pivot).
    Rect rect() const;
    /// The rectangle it would have inside a parent rect `parent` (walks pass rects down with it).
    Rect rectIn(const Rect& parent) const;
    /// Corners in world space of a local rect, as GetWorldCorners gives them.
    void WorldCornersOf(const Rect& r, Vector3 out[4]) const;
    /// The parent's rect (empty when the parent is no rect transform).
    Rect parentRect() const;
    RectTransform* parentRectTransform() const { return parent_ ? Of(parent_) : nullptr; }
    /// Corners in local / world space: bottom-left, top-left, top-right, bottom-right.
    void GetLocalCorners(Vector3 out[4]) const;
    void GetWorldCorners(Vector3 out[4]) const;

    /// "Canvas/Panel/Button": names from the root, for messages.
    std::string HierarchyPath() const;

    /// Changes whenever any rect transform's anchors, pivot or size change (moving one does not
    /// change a rect): rects worked out before hold while it is the same.
    static uint64_t ShapeVersion();

private:
    Vector2 AnchorReference(const Rect& parent) const;
    // changes a value that moves the rect while every rect transform below keeps its anchored position
    template <class F>
    void Reshape(F&& change);
    void SetLocalXY(Vector2 xy);

    Vector2 anchorMin_{0.5f, 0.5f};
    Vector2 anchorMax_{0.5f, 0.5f};
    Vector2 pivot_{0.5f, 0.5f};
    Vector2 sizeDelta_{100.0f, 100.0f};
};

/// Conversions between screen points and UI rectangles. `cam` is the canvas's event camera:
/// null for overlay canvases, where world space is screen pixels.
namespace RectTransformUtility {
/// The point where the ray through `screen` meets the rectangle's plane, in the rect's local space.
bool ScreenPointToLocalPointInRectangle(const RectTransform* rect, Vector2 screen, const Camera* cam, Vector2& local);
bool ScreenPointToWorldPointInRectangle(const RectTransform* rect, Vector2 screen, const Camera* cam, Vector3& world);
bool RectangleContainsScreenPoint(const RectTransform* rect, Vector2 screen, const Camera* cam);
/// Where `world` shows on the screen, in pixels (x, y of the point itself for a null camera).
Vector2 WorldToScreenPoint(const Camera* cam, const Vector3& world);
}  // namespace RectTransformUtility

}  // namespace eng
