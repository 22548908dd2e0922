#pragma once
#include "engine/core/Component.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/NodeRef.h"
#include "engine/ui/UiEvent.h"

namespace eng {

/// A scroll view: dragging (or the mouse wheel) moves the content inside the viewport. Past its
/// ends the content stretches back (Elastic), stops (Clamped) or goes on (Unrestricted); when let
/// go it glides on and slows down (inertia). Runs in unscaled time, so it scrolls while paused.
class ScrollRect : public Component,
                   public IInitializePotentialDragHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler,
                   public IScrollHandler {
public:
    enum class MovementType { Unrestricted = 0, Elastic = 1, Clamped = 2 };
    NodeRef<RectTransform> content;
    /// The visible area (this object's rect when unset).
    NodeRef<RectTransform> viewport;
    bool horizontal = true;
    bool vertical = true;
    MovementType movementType = MovementType::Elastic;
    float elasticity = 0.1f;
    bool inertia = true;
    float decelerationRate = 0.135f;
    float scrollSensitivity = 1.0f;
    UiEvent<Vector2> onValueChanged;

    Vector2 velocity() const { return velocity_; }
    void SetVelocity(Vector2 v) { velocity_ = v; }
    void StopMovement() { velocity_ = {0, 0}; }
    /// 0..1 along each axis: (0, 0) shows the bottom-left end of the content, (1, 1) the top-right.
    Vector2 normalizedPosition() const { return {horizontalNormalizedPosition(), verticalNormalizedPosition()}; }
    float horizontalNormalizedPosition() const;
    float verticalNormalizedPosition() const;
    void SetNormalizedPosition(Vector2 v);
    void SetHorizontalNormalizedPosition(float v) { SetNormalizedPositionOnAxis(v, 0); }
    void SetVerticalNormalizedPosition(float v) { SetNormalizedPositionOnAxis(v, 1); }
    bool isDragging() const { return dragging_; }

    void Awake() override;
    void OnDisable() override;
    void LateUpdate() override;
    void OnInitializePotentialDrag(PointerEventData& e) override;
    void OnBeginDrag(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;
    void OnEndDrag(PointerEventData& e) override;
    void OnScroll(PointerEventData& e) override;

private:
    struct Box {
        Vector2 min{0}, max{0};
        Vector2 size() const { return max - min; }
        bool operator==(const Box&) const = default;
    };
    RectTransform* viewRect() const;
    Box ContentBounds() const;
    Box ViewBounds() const;
    Vector2 CalculateOffset(Vector2 delta) const;
    void SetContentAnchoredPosition(Vector2 p);
    void SetNormalizedPositionOnAxis(float v, int axis);
    Vector2 pointerStartLocal_{0}, contentStart_{0}, velocity_{0}, prevPosition_{0};
    Box prevContent_, prevView_;
    bool dragging_ = false;
    bool scrolling_ = false;
};

}  // namespace eng
