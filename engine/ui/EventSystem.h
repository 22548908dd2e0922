#pragma once
#include <map>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Runtime.h"
#include "engine/math/Math.h"

namespace eng {

class Camera;
class Graphic;
class Canvas;

/// What a ray through a screen point hit: the top-most graphic there.
struct RaycastResult {
    Ref<GameObject> gameObject;
    Ref<Graphic> graphic;
    Ref<Canvas> canvas;
    Ref<Camera> camera;          // the canvas's event camera (null for overlay canvases)
    Vector3 worldPosition{0};
    Vector2 screenPosition{0};
    int depth = 0;               // drawing order within its canvas
    bool isValid() const { return gameObject.get() != nullptr; }
};

class BaseEventData {
public:
    virtual ~BaseEventData() = default;
    bool used = false;
    void Use() { used = true; }
};

enum class PointerButton { Left = 0, Right = 1, Middle = 2 };

/// One pointer's state as handlers see it. Ids: mouse primary -1, other mouse buttons -2, -3,
/// fingers 0 and up. Positions are screen pixels from the bottom-left corner.
class PointerEventData : public BaseEventData {
public:
    int pointerId = -1;
    Vector2 position{0};
    Vector2 delta{0};            // movement since last frame
    Vector2 pressPosition{0};
    Vector2 scrollDelta{0};
    PointerButton button = PointerButton::Left;
    Ref<GameObject> pointerEnter;     // the object under the pointer
    Ref<GameObject> pointerPress;     // the object that took the press (down handler, else click handler)
    Ref<GameObject> rawPointerPress;  // the object hit by the press
    Ref<GameObject> lastPress;
    Ref<GameObject> pointerDrag;      // the drag handler of the press
    RaycastResult pointerCurrentRaycast;
    RaycastResult pointerPressRaycast;
    std::vector<Ref<GameObject>> hovered;
    bool eligibleForClick = false;
    bool dragging = false;
    bool useDragThreshold = true;
    int clickCount = 0;
    double clickTime = 0;

    /// The camera of the canvas that was hit by the press / that is under the pointer (null: overlay).
    Camera* pressEventCamera() const;
    Camera* enterEventCamera() const;
    bool IsPointerMoving() const { return delta.x != 0 || delta.y != 0; }
};

// Handler interfaces: a component implements the ones it wants; events go to the components of
// one object (enter, exit, and what a press found) or bubble up to the first parent that takes them.
class IPointerEnterHandler { public: virtual ~IPointerEnterHandler() = default; virtual void OnPointerEnter(PointerEventData& e) = 0; };
class IPointerExitHandler { public: virtual ~IPointerExitHandler() = default; virtual void OnPointerExit(PointerEventData& e) = 0; };
class IPointerDownHandler { public: virtual ~IPointerDownHandler() = default; virtual void OnPointerDown(PointerEventData& e) = 0; };
class IPointerUpHandler { public: virtual ~IPointerUpHandler() = default; virtual void OnPointerUp(PointerEventData& e) = 0; };
class IPointerClickHandler { public: virtual ~IPointerClickHandler() = default; virtual void OnPointerClick(PointerEventData& e) = 0; };
class IInitializePotentialDragHandler { public: virtual ~IInitializePotentialDragHandler() = default; virtual void OnInitializePotentialDrag(PointerEventData& e) = 0; };
class IBeginDragHandler { public: virtual ~IBeginDragHandler() = default; virtual void OnBeginDrag(PointerEventData& e) = 0; };
class IDragHandler { public: virtual ~IDragHandler() = default; virtual void OnDrag(PointerEventData& e) = 0; };
class IEndDragHandler { public: virtual ~IEndDragHandler() = default; virtual void OnEndDrag(PointerEventData& e) = 0; };
class IScrollHandler { public: virtual ~IScrollHandler() = default; virtual void OnScroll(PointerEventData& e) = 0; };
class ISelectHandler { public: virtual ~ISelectHandler() = default; virtual void OnSelect(BaseEventData& e) = 0; };
class IDeselectHandler { public: virtual ~IDeselectHandler() = default; virtual void OnDeselect(BaseEventData& e) = 0; };
/// Sent every frame to the selected object (text fields read typed text here).
class IUpdateSelectedHandler { public: virtual ~IUpdateSelectedHandler() = default; virtual void OnUpdateSelected(BaseEventData& e) = 0; };

/// Sending an event to the enabled components of an object that implement a handler interface.
namespace ExecuteEvents {
/// True when at least one component took it.
template <class I, class D>
bool Execute(GameObject* target, D& data, void (I::*fn)(D&)) {
    if (!target) return false;
    // collect first (a handler may add or remove components); most objects have one or two handlers
    Ref<Component> inline_[4];
    std::vector<Ref<Component>> more;
    size_t n = 0;
    for (const auto& c : target->components())
        if (c->isActiveAndEnabled() && dynamic_cast<I*>(c.get())) {
            if (n < 4) inline_[n] = c.get();
            else more.emplace_back(c.get());
            ++n;
        }
    for (size_t i = 0; i < n; ++i)
        if (Component* c = (i < 4 ? inline_[i] : more[i - 4]).get())
            if (c->isActiveAndEnabled())
                if (I* h = dynamic_cast<I*>(c)) (h->*fn)(data);
    return n > 0;
}
template <class I>
bool CanHandle(const GameObject* go) {
    if (!go) return false;
    for (const auto& c : go->components())
        if (c->isActiveAndEnabled() && dynamic_cast<I*>(c.get())) return true;
    return false;
}
/// The first object from `go` up through its parents that takes I, or null.
template <class I>
GameObject* GetEventHandler(GameObject* go) {
    for (Transform* t = go ? go->transform() : nullptr; t; t = t->parent())
        if (CanHandle<I>(t->gameObject())) return t->gameObject();
    return nullptr;
}
/// Sends to the first object up the hierarchy that takes it; returns that object.
template <class I, class D>
GameObject* ExecuteHierarchy(GameObject* root, D& data, void (I::*fn)(D&)) {
    GameObject* h = GetEventHandler<I>(root);
    if (h) Execute<I>(h, data, fn);
    return h;
}
}  // namespace ExecuteEvents

/// Turns pointers into UI events: each frame (after input, before the game's updates) every
/// pointer is cast against the canvases' graphics in drawing order; the top-most one gets
/// enter/exit, down, up, click (down and up on the same object), and the drag handler of the
/// press gets begin-drag, drag and end-drag from that pointer only. With multi-touch off only the
/// first finger plays. Selection (text fields) follows presses.
class EventSystem : public Subsystem {
public:
    static EventSystem& current() { return Runtime::Get().System<EventSystem>(); }
    void EarlyUpdate() override;

    /// Pixels a pointer moves before a press turns into a drag.
    int pixelDragThreshold = 10;
    /// Off: pointers send nothing (presses under way are dropped without a click).
    bool enabled = true;

    /// Whether the pointer (mouse -1 by default; a finger id for touches) is over a UI object
    /// that takes raycasts, as of this frame.
    bool IsPointerOverGameObject(int pointerId = -1) const;
    /// Top-most first; empty when nothing is under the point.
    void RaycastAll(Vector2 screen, std::vector<RaycastResult>& out) const;
    /// The top-most hit, or an invalid result.
    RaycastResult Raycast(Vector2 screen) const;

    GameObject* currentSelectedGameObject() const { return selected_.get(); }
    /// Sends deselect to the old selection and select to the new one.
    void SetSelectedGameObject(GameObject* go);
    bool alreadySelecting() const { return selecting_; }

    /// The event data of a pointer being tracked, or null.
    const PointerEventData* GetPointerData(int pointerId) const;

    void OnSceneUnload() override;

private:
    void ProcessPointer(PointerEventData& d, bool pressed, bool released, bool hover, bool isMouse);
    void ProcessPress(PointerEventData& d, GameObject* over, bool isMouse);
    void ProcessRelease(PointerEventData& d, GameObject* over, bool isMouse, bool canceled);
    void ProcessDrag(PointerEventData& d);
    void HandleEnterExit(PointerEventData& d, GameObject* newEnter);
    void DeselectIfSelectionChanged(GameObject* over);
    void DropAll();

    std::map<int, PointerEventData> pointers_;
    std::vector<int> finished_;
    Ref<GameObject> selected_;
    bool selecting_ = false;
};

}  // namespace eng
