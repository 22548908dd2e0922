#pragma once
#include <cstdint>
#include <limits>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/math/Math.h"
#include "engine/ui/EventSystem.h"

namespace eng {
class RectTransform;
}

/// The floating stick that steers the hero ("Canvas/Joystick"). Its base appears where the first
/// finger goes down inside its area, the knob follows the finger up to `maxRadius` pixels, and an
/// arrow shows the direction. While held it reports the deflection every frame (each axis -1..1);
/// pressing and releasing also start and end the hero's run once the battle has started.
/// WASD, the arrow keys and a gamepad stick hold it the same way. It lets go when it is disabled or
/// the window loses focus, so a lost finger never keeps steering.
class Joystick : public eng::Component,
                 public eng::IPointerDownHandler,
                 public eng::IInitializePotentialDragHandler,
                 public eng::IDragHandler,
                 public eng::IPointerUpHandler {
public:
    /// Axis bits of `activatedAxis`.
    enum Direction : int32_t { Horizontal = 1, Vertical = 2 };
    using JoystickEvent = eng::Event<eng::Vector2>;
    /// The fingerId of no finger.
    static constexpr int NoFinger = std::numeric_limits<int32_t>::min();
    /// The fingerId while the keys or a gamepad stick hold it (no pointer has this id).
    static constexpr int KeysFinger = -1000;

    /// Largest knob offset in screen pixels; also what turns the offset into -1..1.
    float maxRadius = 100;
    int32_t activatedAxis = Horizontal | Vertical;
    bool showDirection = true;
    /// Raised every frame while held, also with the knob at the centre.
    JoystickEvent OnValueChanged;

    eng::Ref<eng::RectTransform> background;
    eng::Ref<eng::RectTransform> handle;
    eng::Ref<eng::RectTransform> direction;
    eng::Vector2 joystickValue{0, 0};
    /// Where the finger went down: screen x, y and a depth.
    eng::Vector3 backgroundPressedPostion{0, 0, 0};
    int fingerId = NoFinger;

    bool IsDraging() const { return fingerId != NoFinger; }

    void OnPointerDown(eng::PointerEventData& e) override;
    void OnInitializePotentialDrag(eng::PointerEventData& e) override;
    void OnDrag(eng::PointerEventData& e) override;
    void OnPointerUp(eng::PointerEventData& e) override;

    void Awake() override;
    void Update() override;
    void OnDisable() override;
    void OnApplicationFocus(bool focused) override;
    void OnApplicationPause(bool paused) override;

private:
    /// Holds the stick for `id` with the base at the screen point `at`.
    void Press(int id, eng::Vector2 at);
    /// The knob at `offset` pixels from the base's centre (at most maxRadius), with the arrow.
    void MoveKnob(eng::Vector2 offset);
    /// Lets go: hides the base, centres the knob, ends the hero's run.
    void Release();
    /// Keys and gamepad: hold while steered, let go when they return to the centre.
    void FollowKeys();

    /// The base's own place, where the keys show it.
    eng::Vector3 restPosition_{0, 0, 0};
    /// After a forced release the keys count again only once they have come back to the centre.
    bool keysLatched_ = false;
};
