#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/input/KeyCode.h"
#include "engine/math/Math.h"

namespace eng {

enum class TouchPhase { Began = 0, Moved, Stationary, Ended, Canceled };

/// One finger on the screen, as seen this frame. Positions are pixels from the bottom-left corner.
struct Touch {
    int fingerId = 0;
    Vector2 position{0, 0};
    Vector2 rawPosition{0, 0};    // where it went down
    Vector2 deltaPosition{0, 0};  // movement since last frame
    float deltaTime = 0;          // seconds since its last change
    TouchPhase phase = TouchPhase::Began;
    int tapCount = 1;
};

/// A pointer as the UI event system sees it: mouse buttons share the mouse position and use the
/// ids -1 (primary), -2 (secondary), -3 (middle); fingers use their finger id (0 and up).
struct PointerState {
    int id = 0;
    Vector2 position{0, 0};
    Vector2 delta{0, 0};   // movement since last frame
    bool held = false;     // down now
    bool pressed = false;  // went down this frame
    bool released = false; // went up this frame (a cancelled finger is released too)
    bool canceled = false; // taken away by the system (multi-touch switched off, focus lost)
};

/// Pointer ids: the mouse's primary button, its other buttons below -1, fingers 0 and up.
namespace PointerId {
constexpr int MouseLeft = -1;
constexpr int MouseRight = -2;
constexpr int MouseMiddle = -3;
inline bool IsMouse(int id) { return id < 0; }
inline int MouseButtonOf(int id) { return -1 - id; }  // -1 -> 0, -2 -> 1, -3 -> 2
inline int OfMouseButton(int button) { return -1 - button; }
}  // namespace PointerId

/// What the player does this frame: touches, mouse, keys, gamepad and typed text.
/// The backend feeds raw events through InputFeed; InputSystem advances them once per frame,
/// so "down" and "up" edges last exactly one frame. A press and a release of the same key or
/// pointer that arrive within one frame are spread over two frames, so neither edge is lost.
class Input {
public:
    // ---- touches
    /// Fingers on the screen. With multi-touch off at most one. While no finger is down the
    /// held primary mouse button counts as finger 0 (simulateTouchWithMouse), so the game's
    /// one-finger gestures work on a desktop.
    static int touchCount();
    /// Touch `index` (0 .. touchCount-1), in the order the fingers went down; a default touch otherwise.
    static Touch GetTouch(int index);
    static bool multiTouchEnabled();
    /// Off: only one finger is tracked; others are ignored until every finger has lifted.
    /// Switching off while several fingers are down cancels all but the first.
    static void SetMultiTouchEnabled(bool enabled);
    static bool simulateTouchWithMouse();
    static void SetSimulateTouchWithMouse(bool enabled);

    // ---- mouse
    /// Pixels from the bottom-left corner; z is 0.
    static Vector3 mousePosition();
    static Vector2 mouseScrollDelta();
    /// Whether any mouse event has been seen.
    static bool mousePresent();
    /// 0 primary, 1 secondary, 2 middle.
    static bool GetMouseButton(int button);
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButtonUp(int button);

    // ---- keyboard
    static bool GetKey(KeyCode key);
    static bool GetKeyDown(KeyCode key);
    static bool GetKeyUp(KeyCode key);
    /// Went down this frame, counting the keyboard's auto-repeat (text editing).
    static bool GetKeyTyped(KeyCode key);
    static bool anyKey();
    static bool anyKeyDown();
    /// UTF-8 text typed this frame.
    static const std::string& inputString();
    /// A focused text field asks for typed text (the backend turns text input on while set).
    static bool textInputRequested();
    static void RequestTextInput(bool on);

    // ---- gamepad
    static bool gamepadConnected();
    static float GetGamepadAxis(GamepadAxis axis);
    static bool GetGamepadButton(GamepadButton button);
    static bool GetGamepadButtonDown(GamepadButton button);
    static bool GetGamepadButtonUp(GamepadButton button);

    /// Steering from keys and pad, as a stick would give it: arrows / WASD / d-pad / left stick
    /// (dead zone 0.2), length at most 1, y up.
    static Vector2 GetMoveAxis();

    // ---- for the UI event system
    /// Mouse buttons (while a mouse is present) and tracked fingers this frame.
    static const std::vector<PointerState>& Pointers();
    /// The pointer with this id, or null.
    static const PointerState* FindPointer(int id);

    /// Pending events are dropped and every state is cleared (tests; start-up).
    static void Reset();
};

/// One raw event as a backend fed it, before the frame applies it. A recorder sees each as it is
/// fed (InputFeed::SetListener) and a replay feeds them again (InputFeed::Feed), so the frame that
/// applies them does the same with them: the same edges, the same deferrals.
struct InputEvent {
    enum class Kind : uint8_t { PointerDown, PointerMove, PointerUp, PointerCancel, MouseMove, Wheel, Key, Text, PadConnected, PadAxis, PadButton, ReleaseAll };
    Kind kind = Kind::PointerDown;
    int id = 0;  // pointer id, key, pad button or axis
    Vector2 pos{0, 0};
    bool down = false;
    bool repeat = false;
    float value = 0;
    std::string text{};
};

/// What a backend calls to feed raw input; events queue until the next frame begins.
/// SDL note: turn off SDL's touch-to-mouse emulation, so a finger is not seen twice.
class InputFeed {
public:
    /// Pointer ids as in PointerId: below 0 a mouse button, 0 and up a finger.
    static void PointerDown(int id, Vector2 position);
    static void PointerMove(int id, Vector2 position);
    static void PointerUp(int id, Vector2 position);
    /// A finger taken away by the system (no click).
    static void PointerCancel(int id);
    static void MouseMove(Vector2 position);
    static void MouseButton(int button, bool down, Vector2 position);
    static void MouseWheel(Vector2 delta);
    /// `repeat`: the keyboard's auto-repeat of a held key (counts for GetKeyTyped only).
    static void Key(KeyCode key, bool down, bool repeat = false);
    static void Text(std::string_view utf8);
    static void GamepadConnected(bool connected);
    static void GamepadAxis(eng::GamepadAxis axis, float value);
    static void GamepadButton(eng::GamepadButton button, bool down);
    /// Lets go of everything (the window lost focus): keys and buttons up, fingers cancelled.
    static void ReleaseAll();
    /// An event as a listener saw it, queued again as it was.
    static void Feed(InputEvent event);
    /// Called with every event as it is queued (one listener; an empty function removes it).
    /// Statics reset clears it with the rest of the input state.
    static void SetListener(std::function<void(const InputEvent&)> listener);

    /// Applies the queued events: last frame's edges end, touches that ended are removed,
    /// new edges begin. InputSystem calls this once at the start of every frame.
    static void BeginFrame();
    static size_t pendingCount();
};

/// Advances input once per frame, before anything else reads it.
class InputSystem : public Subsystem {
public:
    void EarlyUpdate() override { InputFeed::BeginFrame(); }
};

}  // namespace eng
