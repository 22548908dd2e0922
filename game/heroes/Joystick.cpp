/*
 * Turns a finger, the keys or a gamepad stick into a deflection for the hero. fingerId names the
 * current holder: Press sets it, Release clears it, and events from other pointers are ignored
 * meanwhile. Both kinds of input move the same knob through MoveKnob, and Update reads the
 * deflection back from the knob's position and raises OnValueChanged. Press and Release also
 * change the shared run flag in PlayerSystem once the battle has started.
 */
#include "game/heroes/Joystick.h"

#include <algorithm>
#include <cmath>

#include <glm/glm.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"
#include "game/data/PlayerSystem.h"

namespace {
void Show(eng::RectTransform* r, bool on) {
    if (r && r->gameObject()->activeSelf() != on) r->gameObject()->SetActive(on);
}
}  // namespace

void Joystick::Awake() {
    if (eng::Transform* t = transform()->Find("Background")) background = eng::RectTransform::Of(t->gameObject());
    if (eng::Transform* t = transform()->Find("Background/Handle")) handle = eng::RectTransform::Of(t->gameObject());
    if (eng::Transform* t = transform()->Find("Background/Direction")) direction = eng::RectTransform::Of(t->gameObject());
    // Remembered before Press first moves the base, because FollowKeys needs the original place.
    if (background) restPosition_ = background->localPosition();
    Show(background.get(), false);
    Show(direction.get(), false);
}

void Joystick::Press(int id, eng::Vector2 at) {
    fingerId = id;
    Show(background.get(), true);
    if (eng::RectTransform* base = background.get()) {
        backgroundPressedPostion = {at.x, at.y, base->position().z};
        // the stick's canvas draws over the screen: its world units are the screen's pixels
        base->SetPosition(backgroundPressedPostion);
    }
    if (PlayerSystem::IsStartBattle) {
        PlayerSystem::IsChangeRun = true;
        // During the whirlwind the run flag is set but no Run state is requested, so the spin goes
        // on.
        if (!PlayerSystem::IsRotate) PlayerSystem::OnChangePlayerState(Define::PlayerState::Run);
    }
}

void Joystick::OnPointerDown(eng::PointerEventData& e) {
    if (e.pointerId < eng::PointerId::MouseLeft || IsDraging()) return;
    Press(e.pointerId, e.position);
    // On a canvas drawn by a camera, screen pixels are not world units, so the base is placed
    // again through the camera. backgroundPressedPostion keeps screen x and y, which OnDrag
    // subtracts from the finger's position.
    if (eng::RectTransform* base = background.get(); base && e.pressEventCamera()) {
        const eng::Camera* cam = e.pressEventCamera();
        const float depth = cam->WorldToScreenPoint(base->position()).z;
        backgroundPressedPostion = {e.position.x, e.position.y, depth};
        base->SetPosition(cam->ScreenToWorldPoint(backgroundPressedPostion));
    }
}

void Joystick::OnInitializePotentialDrag(eng::PointerEventData& e) {
    // the knob follows from the first pixel
    if (e.pointerId == fingerId) e.useDragThreshold = false;
}

void Joystick::OnDrag(eng::PointerEventData& e) {
    if (e.pointerId != fingerId) return;
    MoveKnob(e.position - eng::Vector2{backgroundPressedPostion.x, backgroundPressedPostion.y});
}

void Joystick::MoveKnob(eng::Vector2 offset) {
    // With maxRadius 100 an offset of (300, 400) is cut to length 100 and gives the knob (60, 80),
    // reported as (0.6, 0.8). A disabled axis is zeroed after the cut, so with Horizontal alone
    // the knob stands at (60, 0).
    const float length = std::min(glm::length(offset), maxRadius);
    const eng::Vector2 unit = glm::length(offset) > 0 ? glm::normalize(offset) : eng::Vector2{0, 0};
    const eng::Vector2 knob{(activatedAxis & Horizontal) ? length * unit.x : 0.0f,
                            (activatedAxis & Vertical) ? length * unit.y : 0.0f};
    if (eng::RectTransform* h = handle.get()) h->SetLocalPosition({knob.x, knob.y, 0});
    eng::RectTransform* arrow = direction.get();
    if (!arrow) return;
    if (showDirection && (knob.x != 0 || knob.y != 0)) {
        Show(arrow, true);
        // the angle from the right-pointing axis, positive upwards: straight left reads -180
        const float angle = glm::degrees(std::acos(std::clamp(glm::normalize(knob).x, -1.0f, 1.0f)));
        // acos sees only x and yields 0 to 180, so the sign has to come from y: straight up is 90,
        // straight down -90.
        arrow->SetLocalEulerAngles({0, 0, knob.y > 0 ? angle : -angle});
    } else {
        Show(arrow, false);
    }
}

void Joystick::OnPointerUp(eng::PointerEventData& e) {
    if (e.pointerId != fingerId) return;
    Release();
}

void Joystick::Release() {
    if (!IsDraging()) return;
    fingerId = NoFinger;
    Show(background.get(), false);
    Show(direction.get(), false);
    if (eng::RectTransform* h = handle.get()) h->SetLocalPosition({0, 0, 0});
    joystickValue = {0, 0};
    if (PlayerSystem::IsStartBattle) {
        // Cleared before the state is judged again: the player's check keeps a run going while
        // this flag is set and the nearest monster is out of range.
        PlayerSystem::IsChangeRun = false;
        PlayerSystem::OnRefreshJudgePlayerState();
    }
}

void Joystick::FollowKeys() {
    const eng::Vector2 axis = eng::Input::GetMoveAxis();
    const bool steered = axis.x != 0 || axis.y != 0;
    if (!steered) keysLatched_ = false;
    if (fingerId == KeysFinger) {
        if (!steered) Release();
        else MoveKnob(axis * maxRadius);
        return;
    }
    if (IsDraging() || !steered || keysLatched_) return;
    eng::Vector2 at{0, 0};
    if (eng::RectTransform* base = background.get()) {
        // The base may still stand where a finger last put it. It goes back to its rest place
        // first, and its world position there becomes the press point.
        base->SetLocalPosition(restPosition_);
        at = {base->position().x, base->position().y};
    }
    Press(KeysFinger, at);
    MoveKnob(axis * maxRadius);
}

void Joystick::Update() {
    // a finger the system took away without a release does not keep steering
    if (IsDraging() && fingerId != KeysFinger) {
        const eng::PointerState* p = eng::Input::FindPointer(fingerId);
        if (!p || !(p->held || p->released)) Release();
    }
    FollowKeys();
    if (!IsDraging()) return;
    const eng::RectTransform* h = handle.get();
    joystickValue = h ? h->anchoredPosition() / maxRadius : eng::Vector2{0, 0};
    OnValueChanged.Raise(joystickValue);
}

void Joystick::OnDisable() {
    Release();
    // Without the latch, a key still held down would take the stick again at the next Update.
    keysLatched_ = true;
}

void Joystick::OnApplicationFocus(bool focused) {
    if (focused) return;
    Release();
    keysLatched_ = true;
}

void Joystick::OnApplicationPause(bool paused) {
    if (!paused) return;
    Release();
    keysLatched_ = true;
}
