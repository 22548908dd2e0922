/*
 * Turns the frame's input pointers into UI events. For each pointer, EarlyUpdate finds the object
 * under it, then runs press, release, enter and exit, and drag in that order; the wheel and the
 * selected object follow once all pointers are done. What a pointer hovers, presses and drags is
 * kept in its PointerEventData in pointers_ from frame to frame. Handlers can change or destroy
 * the objects involved, so the code reads its references again after calling them.
 */
#include "engine/ui/EventSystem.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/ui/UiSystem.h"

namespace eng {

Camera* PointerEventData::pressEventCamera() const { return pointerPressRaycast.camera.get(); }
Camera* PointerEventData::enterEventCamera() const { return pointerCurrentRaycast.camera.get(); }

namespace {
// Finds the nearest shared ancestor, where an object counts as its own ancestor: for a parent and
// its child the result is the parent. Null when the two are in separate trees.
GameObject* CommonRoot(GameObject* a, GameObject* b) {
    if (!a || !b) return nullptr;
    for (Transform* t = a->transform(); t; t = t->parent())
        for (Transform* u = b->transform(); u; u = u->parent())
            if (t == u) return t->gameObject();
    return nullptr;
}
}  // namespace

void EventSystem::RaycastAll(Vector2 screen, std::vector<RaycastResult>& out) const {
    out.clear();
    if (UiSystem* ui = UiSystem::Find()) ui->Raycast(screen, out, false);
}

RaycastResult EventSystem::Raycast(Vector2 screen) const {
    static thread_local std::vector<RaycastResult> hits;
    UiSystem* ui = UiSystem::Find();
    if (!ui) return {};
    ui->Raycast(screen, hits, true);
    return hits.empty() ? RaycastResult{} : hits.front();
}

// False for a pointer that is not tracked, such as a finger already lifted, and when the hovered
// object is gone.
bool EventSystem::IsPointerOverGameObject(int pointerId) const {
    auto it = pointers_.find(pointerId);
    return it != pointers_.end() && it->second.pointerEnter.get() != nullptr;
}

const PointerEventData* EventSystem::GetPointerData(int pointerId) const {
    auto it = pointers_.find(pointerId);
    return it == pointers_.end() ? nullptr : &it->second;
}

void EventSystem::SetSelectedGameObject(GameObject* go) {
    if (selecting_) return;  // a select handler changing the selection again: keep the first
    if (selected_.get() == go) return;
    selecting_ = true;
    BaseEventData data;
    // The old object is told while it is still the selected one; the new one is told after
    // selected_ has changed.
    if (GameObject* old = selected_.get()) ExecuteEvents::Execute<IDeselectHandler>(old, data, &IDeselectHandler::OnDeselect);
    selected_ = go;
    if (go) ExecuteEvents::Execute<ISelectHandler>(go, data, &ISelectHandler::OnSelect);
    selecting_ = false;
}

// Pressing something that leads to the selected object's own handler keeps the selection; pressing
// anything else, or empty space, clears it.
void EventSystem::DeselectIfSelectionChanged(GameObject* over) {
    GameObject* handler = ExecuteEvents::GetEventHandler<ISelectHandler>(over);
    if (handler != selected_.get()) SetSelectedGameObject(nullptr);
}

void EventSystem::OnSceneUnload() { DropAll(); }

// Forgets all pointers and the selection without sending exit, up or deselect events.
void EventSystem::DropAll() {
    pointers_.clear();
    selected_.Reset();
}

void EventSystem::EarlyUpdate() {
    if (!enabled) {
        DropAll();
        return;
    }
    // a pointer that vanished (mouse gone, input reset) lets go of what it held
    for (auto it = pointers_.begin(); it != pointers_.end();) {
        if (!Input::FindPointer(it->first)) {
            PointerEventData& d = it->second;
            // Passing canceled as true means the held object still gets its up and end-drag events
            // but no click.
            ProcessRelease(d, nullptr, PointerId::IsMouse(d.pointerId), true);
            HandleEnterExit(d, nullptr);
            it = pointers_.erase(it);
        } else {
            ++it;
        }
    }

    // All mouse buttons share one position, so one raycast per frame serves them all.
    RaycastResult mouseHit;
    bool mouseCast = false;
    std::vector<int>& finished = finished_;
    finished.clear();
    for (const PointerState& p : Input::Pointers()) {
        const bool isMouse = PointerId::IsMouse(p.id);
        const bool tracked = pointers_.count(p.id) != 0;
        // the mouse's primary pointer hovers; other buttons and fingers only matter while pressed
        if (!(isMouse && p.id == PointerId::MouseLeft) && !p.held && !p.released && !tracked) continue;
        PointerEventData& d = pointers_[p.id];
        d.used = false;
        d.pointerId = p.id;
        d.position = p.position;
        d.delta = p.delta;
        d.scrollDelta = {0, 0};
        // Fingers report as the left button, so handlers that check the button treat a touch like
        // a left press.
        d.button = isMouse ? static_cast<PointerButton>(PointerId::MouseButtonOf(p.id)) : PointerButton::Left;
        if (isMouse) {
            if (!mouseCast) {
                mouseHit = Raycast(p.position);
                mouseCast = true;
            }
            d.pointerCurrentRaycast = mouseHit;
        } else {
            d.pointerCurrentRaycast = Raycast(p.position);
        }
        GameObject* over = d.pointerCurrentRaycast.gameObject.get();
        // Press comes before release, so a tap that starts and ends within one frame still gives
        // down, up and click.
        if (p.pressed) ProcessPress(d, over, isMouse);
        if (p.released) {
            ProcessRelease(d, over, isMouse, p.canceled);
            if (!isMouse) {
                // A lifted finger no longer hovers anything, so it leaves all it had entered and
                // its entry is dropped after the loop.
                HandleEnterExit(d, nullptr);
                finished.push_back(p.id);
                continue;
            }
        }
        // Only the primary mouse pointer hovers; if the other buttons did too, objects would get
        // enter and exit once per button.
        if (!isMouse || p.id == PointerId::MouseLeft) HandleEnterExit(d, over);
        if (p.held) ProcessDrag(d);
        if (isMouse && p.id != PointerId::MouseLeft && !p.held) finished.push_back(p.id);
    }
    for (int id : finished) pointers_.erase(id);

    const Vector2 wheel = Input::mouseScrollDelta();
    if (wheel.x != 0 || wheel.y != 0) {
        // The wheel belongs to the primary mouse pointer and goes to what this frame's raycast
        // found under it.
        auto it = pointers_.find(PointerId::MouseLeft);
        if (it != pointers_.end()) {
            it->second.scrollDelta = wheel;
            ExecuteEvents::ExecuteHierarchy<IScrollHandler>(it->second.pointerCurrentRaycast.gameObject.get(), it->second,
                                                            &IScrollHandler::OnScroll);
        }
    }

    if (GameObject* sel = selected_.get()) {
        // An object that was deactivated loses the selection here; an active one gets
        // OnUpdateSelected each frame.
        if (!sel->activeInHierarchy()) {
            SetSelectedGameObject(nullptr);
        } else {
            BaseEventData data;
            ExecuteEvents::Execute<IUpdateSelectedHandler>(sel, data, &IUpdateSelectedHandler::OnUpdateSelected);
        }
    }
}

void EventSystem::ProcessPress(PointerEventData& d, GameObject* over, bool isMouse) {
    d.eligibleForClick = true;
    d.delta = {0, 0};
    d.dragging = false;
    d.useDragThreshold = true;
    d.pressPosition = d.position;
    d.pointerPressRaycast = d.pointerCurrentRaycast;
    DeselectIfSelectionChanged(over);
    if (!isMouse && d.pointerEnter.get() != over) HandleEnterExit(d, over);  // a finger arrives where it presses

    GameObject* pressed = ExecuteEvents::ExecuteHierarchy<IPointerDownHandler>(over, d, &IPointerDownHandler::OnPointerDown);
    // When nothing takes the pointer down, the click handler becomes the pressed object, so an
    // object that handles only clicks still gets them.
    if (!pressed) pressed = ExecuteEvents::GetEventHandler<IPointerClickHandler>(over);
    const double now = Time::unscaledTime();
    // Counts quick repeated presses on one object: presses at 1.00 and 1.25 s give 2, and another
    // at 1.60 s, 0.35 s later, starts again at 1. lastPress is filled in at release.
    if (pressed && pressed == d.lastPress.get() && now - d.clickTime < 0.3) ++d.clickCount;
    else d.clickCount = 1;
    d.clickTime = now;
    // Stored after OnPointerDown has run, so that handler does not find its own press here yet.
    d.pointerPress = pressed;
    d.rawPointerPress = over;
    d.pointerDrag = ExecuteEvents::GetEventHandler<IDragHandler>(over);
    if (GameObject* drag = d.pointerDrag.get())
        ExecuteEvents::Execute<IInitializePotentialDragHandler>(drag, d, &IInitializePotentialDragHandler::OnInitializePotentialDrag);
}

// Sends up, then click, then end-drag, and clears the press and drag state in between. With
// canceled set, or a null object under the pointer, there is no click.
void EventSystem::ProcessRelease(PointerEventData& d, GameObject* over, bool isMouse, bool canceled) {
    GameObject* pressed = d.pointerPress.get();
    if (pressed) ExecuteEvents::Execute<IPointerUpHandler>(pressed, d, &IPointerUpHandler::OnPointerUp);
    // a click needs the press and the release on the same handler
    GameObject* upHandler = ExecuteEvents::GetEventHandler<IPointerClickHandler>(over);
    // OnPointerUp may have destroyed the pressed object or changed the event data, so it is read
    // again before the click.
    pressed = d.pointerPress.get();
    if (!canceled && pressed && pressed == upHandler && d.eligibleForClick)
        ExecuteEvents::Execute<IPointerClickHandler>(pressed, d, &IPointerClickHandler::OnPointerClick);
    d.eligibleForClick = false;
    // Remembered for the click count of the next press; it is empty if a drag took the press away.
    d.lastPress = d.pointerPress;
    d.pointerPress.Reset();
    d.rawPointerPress.Reset();
    if (d.dragging)
        if (GameObject* drag = d.pointerDrag.get()) ExecuteEvents::Execute<IEndDragHandler>(drag, d, &IEndDragHandler::OnEndDrag);
    d.dragging = false;
    d.pointerDrag.Reset();
}

void EventSystem::ProcessDrag(PointerEventData& d) {
    // A pointer that is held still sends no drag events.
    if (!d.IsPointerMoving()) return;
    GameObject* drag = d.pointerDrag.get();
    if (!drag) return;
    if (!d.dragging) {
        const Vector2 moved = d.position - d.pressPosition;
        const float t = static_cast<float>(pixelDragThreshold);
        // Compares squared lengths to avoid a root: with a threshold of 10, a move of (6, 8) gives
        // 100 >= 100 and starts the drag.
        if (!d.useDragThreshold || glm::dot(moved, moved) >= t * t) {
            ExecuteEvents::Execute<IBeginDragHandler>(drag, d, &IBeginDragHandler::OnBeginDrag);
            // Set after the handler, so d.dragging is still false inside OnBeginDrag. The first
            // OnDrag follows in the same call.
            d.dragging = true;
        }
    }
    if (!d.dragging) return;
    // once a drag starts, a press taken by something else ends without a click
    if (GameObject* pressed = d.pointerPress.get(); pressed && pressed != drag) {
        ExecuteEvents::Execute<IPointerUpHandler>(pressed, d, &IPointerUpHandler::OnPointerUp);
        d.eligibleForClick = false;
        d.pointerPress.Reset();
        d.rawPointerPress.Reset();
    }
    // Read again because the begin-drag or pointer-up handler may have removed the drag target.
    if ((drag = d.pointerDrag.get())) ExecuteEvents::Execute<IDragHandler>(drag, d, &IDragHandler::OnDrag);
}

// Moves the hover from the old object to newEnter and tells only the objects whose state changes.
// Going from Panel/A/Icon to Panel/B, Icon and then A get exit, B gets enter, and Panel hears
// nothing.
void EventSystem::HandleEnterExit(PointerEventData& d, GameObject* newEnter) {
    if (!newEnter || !d.pointerEnter.get()) {
        // Runs when the pointer leaves everything or its old object is gone. The list is copied
        // and cleared first, so handlers cannot disturb the loop; survivors get exit and, if under
        // newEnter, enter again below.
        const std::vector<Ref<GameObject>> hovered = d.hovered;
        d.hovered.clear();
        for (const auto& h : hovered)
            if (GameObject* g = h.get()) ExecuteEvents::Execute<IPointerExitHandler>(g, d, &IPointerExitHandler::OnPointerExit);
        if (!newEnter) {
            d.pointerEnter.Reset();
            return;
        }
    }
    if (d.pointerEnter.get() == newEnter) return;
    GameObject* old = d.pointerEnter.get();
    GameObject* common = CommonRoot(old, newEnter);
    if (old) {
        // The chain is collected before any handler runs, so reparenting or destroying objects in
        // a handler cannot break the walk up the parents.
        std::vector<Ref<GameObject>> leaving;
        for (Transform* t = old->transform(); t; t = t->parent()) {
            if (common && common->transform() == t) break;
            leaving.emplace_back(t->gameObject());
        }
        for (const auto& r : leaving) {
            GameObject* g = r.get();
            if (!g) continue;
            // Removed before its exit handler runs, along with entries whose objects are gone.
            d.hovered.erase(std::remove_if(d.hovered.begin(), d.hovered.end(),
                                           [&](const Ref<GameObject>& r) { return r.get() == g || !r.get(); }),
                            d.hovered.end());
            ExecuteEvents::Execute<IPointerExitHandler>(g, d, &IPointerExitHandler::OnPointerExit);
        }
    }
    // Changed between the two passes: exit handlers still see the old object, enter handlers the
    // new one.
    d.pointerEnter = newEnter;
    std::vector<Ref<GameObject>> entering;
    // Without a common ancestor this runs up to the top of the tree. If newEnter is itself an
    // ancestor of the old object, it is the common one and nothing is entered.
    for (Transform* t = newEnter->transform(); t && t->gameObject() != common; t = t->parent()) entering.emplace_back(t->gameObject());
    for (const auto& r : entering) {
        GameObject* g = r.get();
        if (!g) continue;
        d.hovered.emplace_back(g);
        ExecuteEvents::Execute<IPointerEnterHandler>(g, d, &IPointerEnterHandler::OnPointerEnter);
    }
}

}  // namespace eng
