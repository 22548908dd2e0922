/*
 * Turns queued device events into per-frame input that game code can poll. InputFeed calls append
 * events to one shared queue, and BeginFrame clears the last frame's edges, applies the queue in
 * order and rebuilds the pointer list. An event that would put a second edge of the same key,
 * button or finger into one frame is held over, so a quick tap is still seen as a press and later
 * a release. The Input getters only read that shared state, so nothing fed is visible to them
 * before the next BeginFrame.
 */
#include "engine/input/Input.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>

#include "engine/core/Statics.h"
#include "engine/core/Time.h"

namespace eng {
namespace {

constexpr int kKeys = static_cast<int>(KeyCode::Count);
constexpr int kPadButtons = static_cast<int>(GamepadButton::Count);
constexpr int kPadAxes = static_cast<int>(GamepadAxis::Count);
constexpr int kMouseButtons = 3;

using Ev = InputEvent::Kind;
using RawEvent = InputEvent;

struct Finger {
    int id = 0;
    // `raw` keeps the place where the finger went down, while `pos` follows it and `delta` sums
    // its moves within the frame.
    Vector2 pos{0, 0}, raw{0, 0}, delta{0, 0};
    TouchPhase phase = TouchPhase::Began;
};

struct State {
    std::vector<RawEvent> queue;
    // Scratch lists for BeginFrame, members only so that their capacity survives from frame to
    // frame; both are empty once it returns.
    std::vector<RawEvent> applying;
    std::vector<RawEvent> deferred;
    bool multiTouch = true;
    bool simulate = true;

    // Turned on by the first mouse event of any sort and off again only by a reset. Until then no
    // mouse pointers are listed.
    bool mousePresent = false;
    Vector2 mousePos{0, 0}, mouseDelta{0, 0}, wheel{0, 0};
    std::array<bool, kMouseButtons> mouseHeld{}, mouseDown{}, mouseUp{};

    // Held lasts from press to release; down and up are edges of one frame. Typed is set by the
    // press and again by each auto-repeat.
    std::array<bool, kKeys> keyHeld{}, keyDown{}, keyUp{}, keyTyped{};
    std::string text;
    bool textRequested = false;

    bool padConnected = false;
    std::array<float, kPadAxes> axes{};
    std::array<bool, kPadButtons> padHeld{}, padDown{}, padUp{};

    std::vector<Finger> fingers;   // tracked, in the order they went down
    std::vector<int> ignored;      // fingers not tracked (multi-touch off) until they lift
    std::vector<PointerState> pointers;
    std::function<void(const InputEvent&)> listener;
};

// The first use also registers the reset. `hooked` sits outside State, so replacing the state in
// Reset does not register it again.
State& InputState() {
    static State s;
    static bool hooked = false;
    if (!hooked) {
        hooked = true;
        Statics::AddReset([] { Input::Reset(); });
    }
    return s;
}

void Enqueue(RawEvent e) {
    State& s = InputState();
    // The listener hears the event when it is fed, before it is applied and even if it is later
    // dropped as a duplicate. It must run before the move on the next line empties the event.
    if (s.listener) s.listener(e);
    s.queue.push_back(std::move(e));
}

// Key 0 is "None" and is refused, so it can never read as held.
bool ValidKey(int k) { return k > 0 && k < kKeys; }
bool ValidMouse(int b) { return b >= 0 && b < kMouseButtons; }

Finger* FindFinger(State& s, int id) {
    for (auto& f : s.fingers)
        if (f.id == id) return &f;
    return nullptr;
}
bool IsIgnored(State& s, int id) { return std::find(s.ignored.begin(), s.ignored.end(), id) != s.ignored.end(); }
void Unignore(State& s, int id) { s.ignored.erase(std::remove(s.ignored.begin(), s.ignored.end(), id), s.ignored.end()); }

bool Ended(const Finger& f) { return f.phase == TouchPhase::Ended || f.phase == TouchPhase::Canceled; }

// Which events of this frame must wait for the next one: a second edge of the same key, button
// or finger (and everything that device sends after it, to keep the order).
struct Blocked {
    bool mouse = false;
    std::vector<int> fingers, keys, pad;
    static bool Has(const std::vector<int>& v, int x) { return std::find(v.begin(), v.end(), x) != v.end(); }
};

// A press of a held button and a release of a free one change nothing, so repeated events from the
// device make no extra edges.
void ApplyMouseButton(State& s, int button, bool down) {
    if (down) {
        if (s.mouseHeld[button]) return;
        s.mouseHeld[button] = true;
        s.mouseDown[button] = true;
    } else {
        if (!s.mouseHeld[button]) return;
        s.mouseHeld[button] = false;
        s.mouseUp[button] = true;
    }
}

void MoveMouse(State& s, Vector2 p) {
    s.mousePresent = true;
    // Adds up over the frame: moves from x = 0 to 3 and then to 5 give a delta of 5, not 2.
    s.mouseDelta += p - s.mousePos;
    s.mousePos = p;
}

// true when applied, false when it has to wait for the next frame
bool Apply(State& s, const RawEvent& e, Blocked& b) {
    switch (e.kind) {
        case Ev::MouseMove:
            // A move fed after a waiting click waits too; otherwise the click would be seen with
            // the cursor already somewhere else.
            if (b.mouse) return false;
            MoveMouse(s, e.pos);
            return true;
        case Ev::Wheel:
            s.mousePresent = true;
            s.wheel += e.pos;
            return true;
        case Ev::PointerDown:
        case Ev::PointerMove:
        case Ev::PointerUp:
        case Ev::PointerCancel:
            break;
        case Ev::Key: {
            // True here means finished with, not used: false would put the bad event back into the
            // queue every frame.
            if (!ValidKey(e.id)) return true;
            if (Blocked::Has(b.keys, e.id)) return false;
            const auto k = static_cast<size_t>(e.id);
            if (e.down) {
                // An auto-repeat types again without a new down edge; any other press of a held
                // key is dropped.
                if (s.keyHeld[k]) {
                    if (e.repeat) s.keyTyped[k] = true;
                    return true;
                }
                // Down, up, down fed in one batch takes three frames: the first press applies now,
                // its release in the next frame, and the second press in the one after.
                if (s.keyUp[k]) return false;
                s.keyHeld[k] = s.keyDown[k] = s.keyTyped[k] = true;
            } else {
                if (!s.keyHeld[k]) return true;
                // The release waits, so a key tapped within one frame still reads as held for that
                // frame.
                if (s.keyDown[k]) return false;
                s.keyHeld[k] = false;
                s.keyUp[k] = true;
            }
            return true;
        }
        case Ev::Text:
            s.text += e.text;
            return true;
        case Ev::PadConnected:
            s.padConnected = e.down;
            // A pad that goes away can send no releases, so its buttons are let go and its axes
            // centred here; otherwise a held direction would stay on.
            if (!e.down) {
                s.axes.fill(0.0f);
                for (int i = 0; i < kPadButtons; ++i)
                    if (s.padHeld[static_cast<size_t>(i)]) {
                        s.padHeld[static_cast<size_t>(i)] = false;
                        s.padUp[static_cast<size_t>(i)] = true;
                    }
            }
            return true;
        case Ev::PadAxis:
            if (e.id >= 0 && e.id < kPadAxes) {
                // A NaN or infinite value becomes 0, so it cannot spread into the movement maths.
                float v = std::isfinite(e.value) ? e.value : 0.0f;
                // Triggers run from 0 to 1 and sticks from -1 to 1. The test relies on the trigger
                // axes coming last in GamepadAxis.
                const bool trigger = e.id >= static_cast<int>(GamepadAxis::LeftTrigger);
                s.axes[static_cast<size_t>(e.id)] = math::Clamp(v, trigger ? 0.0f : -1.0f, 1.0f);
                // An axis or button event proves there is a pad, even if no connect event came
                // first.
                s.padConnected = true;
            }
            return true;
        case Ev::PadButton: {
            if (e.id < 0 || e.id >= kPadButtons) return true;
            if (Blocked::Has(b.pad, e.id)) return false;
            const auto i = static_cast<size_t>(e.id);
            s.padConnected = true;
            if (e.down) {
                if (s.padHeld[i]) return true;
                if (s.padUp[i]) return false;
                s.padHeld[i] = s.padDown[i] = true;
            } else {
                if (!s.padHeld[i]) return true;
                if (s.padDown[i]) return false;
                s.padHeld[i] = false;
                s.padUp[i] = true;
            }
            return true;
        }
        case Ev::ReleaseAll: {
            // Waits while anything is held back: a deferred press applied after the release would
            // leave its key or button held.
            if (b.mouse || !b.fingers.empty() || !b.keys.empty() || !b.pad.empty()) return false;
            // Releases made here do not wait a frame, so a button pressed in this same frame shows
            // both its down and its up edge.
            for (int i = 0; i < kMouseButtons; ++i)
                if (s.mouseHeld[static_cast<size_t>(i)]) ApplyMouseButton(s, i, false);
            for (size_t k = 0; k < s.keyHeld.size(); ++k)
                if (s.keyHeld[k]) {
                    s.keyHeld[k] = false;
                    s.keyUp[k] = true;
                }
            for (size_t i = 0; i < s.padHeld.size(); ++i)
                if (s.padHeld[i]) {
                    s.padHeld[i] = false;
                    s.padUp[i] = true;
                }
            // Canceled rather than Ended, so readers can tell a broken-off touch from a real lift.
            // BeginFrame drops these fingers in the next frame.
            for (auto& f : s.fingers)
                if (!Ended(f)) f.phase = TouchPhase::Canceled;
            s.ignored.clear();
            return true;
        }
    }

    // pointers
    if (PointerId::IsMouse(e.id)) {
        const int button = PointerId::MouseButtonOf(e.id);
        if (b.mouse) return false;
        if (e.kind == Ev::PointerMove) {
            MoveMouse(s, e.pos);
            return true;
        }
        // An id in the mouse range without a tracked button still carries a position, so it counts
        // as a plain move.
        if (!ValidMouse(button)) {
            MoveMouse(s, e.pos);
            return true;
        }
        const auto bi = static_cast<size_t>(button);
        if (e.kind == Ev::PointerDown) {
            // Released in this frame, so the new press waits. The cursor does not move yet either,
            // so it arrives together with the click.
            if (s.mouseUp[bi] && !s.mouseHeld[bi]) return false;
            MoveMouse(s, e.pos);
            ApplyMouseButton(s, button, true);
        } else {
            if (s.mouseDown[bi]) return false;
            // InputFeed::PointerCancel passes no position, so a cancel leaves the cursor where it
            // was.
            if (e.kind == Ev::PointerUp) MoveMouse(s, e.pos);
            ApplyMouseButton(s, button, false);
        }
        return true;
    }

    if (Blocked::Has(b.fingers, e.id)) return false;
    Finger* f = FindFinger(s, e.id);
    switch (e.kind) {
        case Ev::PointerDown: {
            if (f) {
                if (!Ended(*f)) return true;  // already down: a duplicate
                return false;                 // lifted this frame: the new press starts next frame
            }
            // Still ignored from an earlier press; it has to lift before it can be tracked.
            if (IsIgnored(s, e.id)) return true;
            // With multi-touch off, a finger that lands while another is held is ignored until it
            // lifts: its moves find no Finger and are dropped, and its release takes it off the
            // list.
            if (!s.multiTouch && !s.fingers.empty()) {
                bool anyHeld = std::any_of(s.fingers.begin(), s.fingers.end(), [](const Finger& x) { return !Ended(x); });
                if (anyHeld) {
                    s.ignored.push_back(e.id);
                    return true;
                }
                return false;  // the only finger lifted this frame; this one is tracked from the next
            }
            Finger nf;
            nf.id = e.id;
            nf.pos = nf.raw = e.pos;
            nf.phase = TouchPhase::Began;
            s.fingers.push_back(nf);
            return true;
        }
        case Ev::PointerMove:
            if (!f || Ended(*f)) return true;
            if (e.pos != f->pos) {
                f->delta += e.pos - f->pos;
                f->pos = e.pos;
                // A finger that lands and moves in one frame stays Began, so the press is not
                // lost; the movement still shows in delta.
                if (f->phase != TouchPhase::Began) f->phase = TouchPhase::Moved;
            }
            return true;
        case Ev::PointerUp:
        case Ev::PointerCancel:
            if (!f) {
                // The lift of an ignored finger frees its id, so the next press with that id can
                // be tracked.
                Unignore(s, e.id);
                return true;
            }
            if (Ended(*f)) return true;
            if (f->phase == TouchPhase::Began) return false;  // began this frame: it ends next frame
            if (e.kind == Ev::PointerUp && e.pos != f->pos) {
                f->delta += e.pos - f->pos;
                f->pos = e.pos;
            }
            f->phase = e.kind == Ev::PointerUp ? TouchPhase::Ended : TouchPhase::Canceled;
            return true;
        default:
            return true;
    }
}

// Records only the one key, button, finger or the mouse that has to wait, so holding back key A
// does not delay key B. Kinds that fall to the default hold back nothing behind them.
void Block(Blocked& b, const RawEvent& e) {
    switch (e.kind) {
        case Ev::MouseMove: b.mouse = true; break;
        case Ev::Key: b.keys.push_back(e.id); break;
        case Ev::PadButton: b.pad.push_back(e.id); break;
        case Ev::PointerDown:
        case Ev::PointerMove:
        case Ev::PointerUp:
        case Ev::PointerCancel:
            if (PointerId::IsMouse(e.id)) b.mouse = true;
            else b.fingers.push_back(e.id);
            break;
        default: break;
    }
}

void BuildPointers(State& s) {
    s.pointers.clear();
    // Lists every button while there is a mouse, pressed or not, so the hover position can be read
    // from the pointers too.
    if (s.mousePresent)
        for (int i = 0; i < kMouseButtons; ++i) {
            const auto bi = static_cast<size_t>(i);
            PointerState p;
            p.id = PointerId::OfMouseButton(i);
            p.position = s.mousePos;
            p.delta = s.mouseDelta;
            p.held = s.mouseHeld[bi];
            p.pressed = s.mouseDown[bi];
            p.released = s.mouseUp[bi];
            s.pointers.push_back(p);
        }
    for (const auto& f : s.fingers) {
        PointerState p;
        p.id = f.id;
        p.position = f.pos;
        p.delta = f.delta;
        p.held = !Ended(f);
        p.pressed = f.phase == TouchPhase::Began;
        // A canceled finger is reported as released as well, so code that looks only at `released`
        // still lets go.
        p.released = Ended(f);
        p.canceled = f.phase == TouchPhase::Canceled;
        s.pointers.push_back(p);
    }
}

Touch ToTouch(const Finger& f) {
    Touch t;
    t.fingerId = f.id;
    t.position = f.pos;
    t.rawPosition = f.raw;
    t.deltaPosition = f.delta;
    t.deltaTime = Time::unscaledDeltaTime();
    t.phase = f.phase;
    return t;
}

// The mouse stands in for a touch only while no real finger is tracked. The up edge counts too, or
// the simulated touch would vanish before its Ended phase could be read.
bool SimulatedTouch(const State& s) {
    return s.simulate && s.fingers.empty() && s.mousePresent && (s.mouseHeld[0] || s.mouseDown[0] || s.mouseUp[0]);
}

}  // namespace

// ------------------------------------------------------------------ reading
int Input::touchCount() {
    const State& s = InputState();
    // Includes fingers that lifted in this frame, since their Ended or Canceled phase has yet to
    // be read.
    if (!s.fingers.empty()) return static_cast<int>(s.fingers.size());
    return SimulatedTouch(s) ? 1 : 0;
}

Touch Input::GetTouch(int index) {
    const State& s = InputState();
    if (index >= 0 && index < static_cast<int>(s.fingers.size())) return ToTouch(s.fingers[static_cast<size_t>(index)]);
    if (index == 0 && SimulatedTouch(s)) {
        Finger f;
        f.id = 0;
        f.pos = s.mousePos;
        f.raw = s.mousePos;
        f.delta = s.mouseDelta;
        // Began is tested first, so if both edges fall in one frame the touch reads as a new
        // press.
        if (s.mouseDown[0]) f.phase = TouchPhase::Began;
        else if (s.mouseUp[0]) f.phase = TouchPhase::Ended;
        else f.phase = (s.mouseDelta != Vector2{0, 0}) ? TouchPhase::Moved : TouchPhase::Stationary;
        return ToTouch(f);
    }
    return Touch{};
}

bool Input::multiTouchEnabled() { return InputState().multiTouch; }

// Switching off keeps the earliest finger still down and cancels the rest. With fingers 3, 5 and 7
// held, 3 goes on while 5 and 7 are Canceled and ignored until they lift.
void Input::SetMultiTouchEnabled(bool enabled) {
    State& s = InputState();
    if (s.multiTouch == enabled) return;
    s.multiTouch = enabled;
    if (enabled) return;
    bool first = true;
    for (auto& f : s.fingers) {
        if (Ended(f)) continue;
        if (first) {
            first = false;
            continue;
        }
        f.phase = TouchPhase::Canceled;
        s.ignored.push_back(f.id);
    }
    // Rebuilt at once, so the cancels show in Pointers() during this frame instead of being
    // skipped: the next BeginFrame removes those fingers.
    BuildPointers(s);
}

bool Input::simulateTouchWithMouse() { return InputState().simulate; }
void Input::SetSimulateTouchWithMouse(bool enabled) { InputState().simulate = enabled; }

Vector3 Input::mousePosition() { return {InputState().mousePos, 0.0f}; }
Vector2 Input::mouseScrollDelta() { return InputState().wheel; }
bool Input::mousePresent() { return InputState().mousePresent; }
bool Input::GetMouseButton(int b) { return ValidMouse(b) && InputState().mouseHeld[static_cast<size_t>(b)]; }
bool Input::GetMouseButtonDown(int b) { return ValidMouse(b) && InputState().mouseDown[static_cast<size_t>(b)]; }
bool Input::GetMouseButtonUp(int b) { return ValidMouse(b) && InputState().mouseUp[static_cast<size_t>(b)]; }

bool Input::GetKey(KeyCode k) { return ValidKey(static_cast<int>(k)) && InputState().keyHeld[static_cast<size_t>(k)]; }
bool Input::GetKeyDown(KeyCode k) { return ValidKey(static_cast<int>(k)) && InputState().keyDown[static_cast<size_t>(k)]; }
bool Input::GetKeyUp(KeyCode k) { return ValidKey(static_cast<int>(k)) && InputState().keyUp[static_cast<size_t>(k)]; }
bool Input::GetKeyTyped(KeyCode k) { return ValidKey(static_cast<int>(k)) && InputState().keyTyped[static_cast<size_t>(k)]; }
// Covers keys and mouse buttons; gamepad buttons do not count.
bool Input::anyKey() {
    const State& s = InputState();
    return std::any_of(s.keyHeld.begin(), s.keyHeld.end(), [](bool x) { return x; }) ||
           std::any_of(s.mouseHeld.begin(), s.mouseHeld.end(), [](bool x) { return x; });
}
bool Input::anyKeyDown() {
    const State& s = InputState();
    return std::any_of(s.keyDown.begin(), s.keyDown.end(), [](bool x) { return x; }) ||
           std::any_of(s.mouseDown.begin(), s.mouseDown.end(), [](bool x) { return x; });
}
const std::string& Input::inputString() { return InputState().text; }
bool Input::textInputRequested() { return InputState().textRequested; }
void Input::RequestTextInput(bool on) { InputState().textRequested = on; }

bool Input::gamepadConnected() { return InputState().padConnected; }
float Input::GetGamepadAxis(GamepadAxis a) {
    const int i = static_cast<int>(a);
    return (i >= 0 && i < kPadAxes) ? InputState().axes[static_cast<size_t>(i)] : 0.0f;
}
bool Input::GetGamepadButton(GamepadButton b) {
    const int i = static_cast<int>(b);
    return i >= 0 && i < kPadButtons && InputState().padHeld[static_cast<size_t>(i)];
}
bool Input::GetGamepadButtonDown(GamepadButton b) {
    const int i = static_cast<int>(b);
    return i >= 0 && i < kPadButtons && InputState().padDown[static_cast<size_t>(i)];
}
bool Input::GetGamepadButtonUp(GamepadButton b) {
    const int i = static_cast<int>(b);
    return i >= 0 && i < kPadButtons && InputState().padUp[static_cast<size_t>(i)];
}

// Sums keys, pad buttons and stick into one direction no longer than 1. Opposite keys cancel out,
// and right plus up gives about (0.71, 0.71), so diagonals are not faster.
Vector2 Input::GetMoveAxis() {
    Vector2 v{0, 0};
    if (GetKey(KeyCode::RightArrow) || GetKey(KeyCode::D) || GetGamepadButton(GamepadButton::DpadRight)) v.x += 1;
    if (GetKey(KeyCode::LeftArrow) || GetKey(KeyCode::A) || GetGamepadButton(GamepadButton::DpadLeft)) v.x -= 1;
    if (GetKey(KeyCode::UpArrow) || GetKey(KeyCode::W) || GetGamepadButton(GamepadButton::DpadUp)) v.y += 1;
    if (GetKey(KeyCode::DownArrow) || GetKey(KeyCode::S) || GetGamepadButton(GamepadButton::DpadDown)) v.y -= 1;
    Vector2 stick{GetGamepadAxis(GamepadAxis::LeftX), GetGamepadAxis(GamepadAxis::LeftY)};
    const float len = glm::length(stick);
    constexpr float dead = 0.2f;
    // The range beyond the dead zone is stretched to start at 0, which avoids a jump at its edge:
    // a stick length of 0.6 gives (0.6 - 0.2) / 0.8 = 0.5.
    if (len > dead) v += stick / len * std::min((len - dead) / (1.0f - dead), 1.0f);
    const float l = glm::length(v);
    return l > 1.0f ? v / l : v;
}

const std::vector<PointerState>& Input::Pointers() { return InputState().pointers; }

// The result points into the pointer list and holds only until that is rebuilt, by the next
// BeginFrame for example. Null when the id is not listed.
const PointerState* Input::FindPointer(int id) {
    for (const auto& p : InputState().pointers)
        if (p.id == id) return &p;
    return nullptr;
}

void Input::Reset() {
    // Replaces everything, not just the held keys: queued events and the listener go too, and
    // multi-touch and mouse simulation are on again.
    InputState() = State{};
}

// ------------------------------------------------------------------ feeding
void InputFeed::PointerDown(int id, Vector2 p) { Enqueue({Ev::PointerDown, id, p}); }
void InputFeed::PointerMove(int id, Vector2 p) { Enqueue({Ev::PointerMove, id, p}); }
void InputFeed::PointerUp(int id, Vector2 p) { Enqueue({Ev::PointerUp, id, p}); }
void InputFeed::PointerCancel(int id) { Enqueue({Ev::PointerCancel, id}); }
void InputFeed::MouseMove(Vector2 p) { Enqueue({Ev::MouseMove, 0, p}); }
void InputFeed::MouseButton(int button, bool down, Vector2 p) {
    if (!ValidMouse(button)) return;
    Enqueue({down ? Ev::PointerDown : Ev::PointerUp, PointerId::OfMouseButton(button), p});
}
void InputFeed::MouseWheel(Vector2 d) { Enqueue({Ev::Wheel, 0, d}); }
void InputFeed::Key(KeyCode key, bool down, bool repeat) {
    RawEvent e{Ev::Key, static_cast<int>(key)};
    e.down = down;
    e.repeat = repeat;
    Enqueue(std::move(e));
}
void InputFeed::Text(std::string_view utf8) {
    if (utf8.empty()) return;
    RawEvent e{Ev::Text};
    e.text = std::string(utf8);
    Enqueue(std::move(e));
}
void InputFeed::GamepadConnected(bool connected) {
    RawEvent e{Ev::PadConnected};
    // Connect events reuse the `down` flag: true for connected, false for gone.
    e.down = connected;
    Enqueue(std::move(e));
}
void InputFeed::GamepadAxis(eng::GamepadAxis axis, float value) {
    RawEvent e{Ev::PadAxis, static_cast<int>(axis)};
    e.value = value;
    Enqueue(std::move(e));
}
void InputFeed::GamepadButton(eng::GamepadButton button, bool down) {
    RawEvent e{Ev::PadButton, static_cast<int>(button)};
    e.down = down;
    Enqueue(std::move(e));
}
void InputFeed::ReleaseAll() { Enqueue({Ev::ReleaseAll}); }
void InputFeed::Feed(InputEvent e) { Enqueue(std::move(e)); }
void InputFeed::SetListener(std::function<void(const InputEvent&)> listener) { InputState().listener = std::move(listener); }

// Counts events held over by the last BeginFrame as well, because those go back into this queue.
size_t InputFeed::pendingCount() { return InputState().queue.size(); }

void InputFeed::BeginFrame() {
    State& s = InputState();
    s.mouseDown.fill(false);
    s.mouseUp.fill(false);
    s.keyDown.fill(false);
    s.keyUp.fill(false);
    s.keyTyped.fill(false);
    s.padDown.fill(false);
    s.padUp.fill(false);
    s.text.clear();
    s.wheel = {0, 0};
    s.mouseDelta = {0, 0};
    // Fingers that ended last frame go before any event is applied; a new press with the same id
    // would otherwise find the old entry and wait again.
    s.fingers.erase(std::remove_if(s.fingers.begin(), s.fingers.end(), Ended), s.fingers.end());
    for (auto& f : s.fingers) {
        f.delta = {0, 0};
        // Taking fingers out of Began is what lets a release held over from the last frame go
        // through now.
        f.phase = TouchPhase::Stationary;
    }

    // the two queues trade places every frame and keep their room
    std::vector<RawEvent>& events = s.applying;
    events.clear();
    // Leaves `queue` empty, so it can take back what has to wait.
    events.swap(s.queue);
    s.deferred.clear();
    Blocked blocked;
    for (auto& e : events) {
        if (!Apply(s, e, blocked)) {
            // Marked at once, so later events of the same source in this loop are refused too and
            // keep their order.
            Block(blocked, e);
            s.deferred.push_back(std::move(e));
        }
    }
    // what waited goes first next frame, before anything fed meanwhile
    if (!s.deferred.empty()) {
        for (auto& e : s.queue) s.deferred.push_back(std::move(e));
        s.queue.swap(s.deferred);
        s.deferred.clear();
    }
    events.clear();
    BuildPointers(s);
}

// ------------------------------------------------------------------ key names
namespace {
// Indexed by the KeyCode value, so the order must match the enum.
constexpr std::string_view kKeyNames[] = {
    "None",
    "A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K", "L", "M", "N", "O", "P", "Q", "R", "S", "T", "U", "V", "W", "X", "Y", "Z",
    "Alpha0", "Alpha1", "Alpha2", "Alpha3", "Alpha4", "Alpha5", "Alpha6", "Alpha7", "Alpha8", "Alpha9",
    "Space", "Return", "Escape", "Backspace", "Tab", "Delete", "Insert", "Home", "End", "PageUp", "PageDown",
    "UpArrow", "DownArrow", "LeftArrow", "RightArrow",
    "LeftShift", "RightShift", "LeftControl", "RightControl", "LeftAlt", "RightAlt",
    "F1", "F2", "F3", "F4", "F5", "F6", "F7", "F8", "F9", "F10", "F11", "F12",
    "Minus", "Equals", "Comma", "Period", "Slash", "Semicolon", "Quote", "LeftBracket", "RightBracket", "Backslash", "BackQuote",
    "Keypad0", "Keypad1", "Keypad2", "Keypad3", "Keypad4", "Keypad5", "Keypad6", "Keypad7", "Keypad8", "Keypad9",
    "KeypadEnter", "KeypadPlus", "KeypadMinus",
};
// Catches a missing or surplus name, but not two that are swapped.
static_assert(std::size(kKeyNames) == static_cast<size_t>(KeyCode::Count), "a name for every key");
}  // namespace

std::string_view KeyName(KeyCode key) {
    const int i = static_cast<int>(key);
    return (i >= 0 && i < kKeys) ? kKeyNames[i] : kKeyNames[0];
}

// Matches exactly, including case. "None" is found as key 0; only an unknown name gives nullopt.
std::optional<KeyCode> KeyFromName(std::string_view name) {
    for (int i = 0; i < kKeys; ++i)
        if (kKeyNames[i] == name) return static_cast<KeyCode>(i);
    return std::nullopt;
}

}  // namespace eng
