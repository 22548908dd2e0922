/*
 * Feeds SDL events to InputFeed and drives the rumble of one game controller. Handle takes each
 * event, maps its codes through MapScancode, MapPadButton or MapPadAxis, turns positions into
 * bottom-left pixels with the sizes last given to SetWindow, and drops what has no mapping.
 * fingers_ ties SDL's finger ids to small engine ids from touch down to touch up, while pad_ and
 * padId_ describe the one open controller and change together in OpenPad and ClosePad. SDL's
 * controller subsystem must be up before construction, or the scan there is skipped; BeginFrame
 * belongs before the frame's events.
 */
#include "platform/sdl/SdlInput.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <set>

#include "engine/input/Input.h"
#include "engine/util/Log.h"

namespace eng {

SdlInput::SdlInput() {
    // SDL starts with text input on; a text field turns it on when it wants typing
    SDL_StopTextInput();
    // A controller plugged in before start is taken here. The scan ends at the first one that
    // opens, because OpenPad sets pad_; a failed open leaves it null and the next index is tried.
    if (SDL_WasInit(SDL_INIT_GAMECONTROLLER))
        for (int i = 0; i < SDL_NumJoysticks() && !pad_; ++i)
            if (SDL_IsGameController(i)) OpenPad(i);
}

SdlInput::~SdlInput() {
    // Only this object's own registration is withdrawn, so a vibrator installed later stays.
    // Without this, Current would go on referring to a destroyed object.
    if (&Vibrator::Current() == this) Vibrator::Install(nullptr);
    if (pad_) SDL_GameControllerClose(pad_);
}

void SdlInput::SetWindow(int ww, int wh, int dw, int dh) {
    // Sizes stay at 1 or more because ToPixels divides by the window size.
    winW_ = std::max(ww, 1);
    winH_ = std::max(wh, 1);
    drawW_ = std::max(dw, 1);
    drawH_ = std::max(dh, 1);
}

// Scales points to pixels, then flips y, since SDL counts it down from the top. With a 540x960
// window and a 1080x1920 drawable, (100, 200) is scaled by 2 and becomes (200, 1520).
Vector2 SdlInput::ToPixels(float x, float y) const {
    float sx = static_cast<float>(drawW_) / static_cast<float>(winW_);
    float sy = static_cast<float>(drawH_) / static_cast<float>(winH_);
    return {x * sx, static_cast<float>(drawH_) - y * sy};
}

// Touches arrive as fractions of the window, so the window size plays no part: on a 1080x1920
// drawable (0.25, 0.25) becomes (270, 1440).
Vector2 SdlInput::TouchToPixels(float x, float y) const {
    return {x * static_cast<float>(drawW_), (1.0f - y) * static_cast<float>(drawH_)};
}

// Scancodes name a key's place on the keyboard and not the letter printed on it, so the mapping
// does not move with the user's layout.
KeyCode SdlInput::MapScancode(int sc) {
    using K = KeyCode;
    // The runs are mapped by offset, which holds only while KeyCode keeps them unbroken and in
    // SDL's order: SDL_SCANCODE_D is 3 past A, so it becomes K::A + 3.
    if (sc >= SDL_SCANCODE_A && sc <= SDL_SCANCODE_Z) return static_cast<K>(static_cast<int>(K::A) + (sc - SDL_SCANCODE_A));
    if (sc >= SDL_SCANCODE_1 && sc <= SDL_SCANCODE_9) return static_cast<K>(static_cast<int>(K::Alpha1) + (sc - SDL_SCANCODE_1));
    // SDL numbers 0 after 9, outside the run above, so it needs its own line; the keypad's 0 is
    // the same case.
    if (sc == SDL_SCANCODE_0) return K::Alpha0;
    if (sc >= SDL_SCANCODE_F1 && sc <= SDL_SCANCODE_F12) return static_cast<K>(static_cast<int>(K::F1) + (sc - SDL_SCANCODE_F1));
    if (sc >= SDL_SCANCODE_KP_1 && sc <= SDL_SCANCODE_KP_9) return static_cast<K>(static_cast<int>(K::Keypad1) + (sc - SDL_SCANCODE_KP_1));
    switch (sc) {
        case SDL_SCANCODE_KP_0: return K::Keypad0;
        case SDL_SCANCODE_KP_ENTER: return K::KeypadEnter;
        case SDL_SCANCODE_KP_PLUS: return K::KeypadPlus;
        case SDL_SCANCODE_KP_MINUS: return K::KeypadMinus;
        case SDL_SCANCODE_SPACE: return K::Space;
        case SDL_SCANCODE_RETURN: return K::Return;
        case SDL_SCANCODE_ESCAPE: return K::Escape;
        case SDL_SCANCODE_AC_BACK: return K::Escape;  // a phone's back key, where SDL reports one
        case SDL_SCANCODE_BACKSPACE: return K::Backspace;
        case SDL_SCANCODE_TAB: return K::Tab;
        case SDL_SCANCODE_DELETE: return K::Delete;
        case SDL_SCANCODE_INSERT: return K::Insert;
        case SDL_SCANCODE_HOME: return K::Home;
        case SDL_SCANCODE_END: return K::End;
        case SDL_SCANCODE_PAGEUP: return K::PageUp;
        case SDL_SCANCODE_PAGEDOWN: return K::PageDown;
        case SDL_SCANCODE_UP: return K::UpArrow;
        case SDL_SCANCODE_DOWN: return K::DownArrow;
        case SDL_SCANCODE_LEFT: return K::LeftArrow;
        case SDL_SCANCODE_RIGHT: return K::RightArrow;
        case SDL_SCANCODE_LSHIFT: return K::LeftShift;
        case SDL_SCANCODE_RSHIFT: return K::RightShift;
        case SDL_SCANCODE_LCTRL: return K::LeftControl;
        case SDL_SCANCODE_RCTRL: return K::RightControl;
        case SDL_SCANCODE_LALT: return K::LeftAlt;
        case SDL_SCANCODE_RALT: return K::RightAlt;
        case SDL_SCANCODE_MINUS: return K::Minus;
        case SDL_SCANCODE_EQUALS: return K::Equals;
        case SDL_SCANCODE_COMMA: return K::Comma;
        case SDL_SCANCODE_PERIOD: return K::Period;
        case SDL_SCANCODE_SLASH: return K::Slash;
        case SDL_SCANCODE_SEMICOLON: return K::Semicolon;
        case SDL_SCANCODE_APOSTROPHE: return K::Quote;
        case SDL_SCANCODE_LEFTBRACKET: return K::LeftBracket;
        case SDL_SCANCODE_RIGHTBRACKET: return K::RightBracket;
        case SDL_SCANCODE_BACKSLASH: return K::Backslash;
        case SDL_SCANCODE_GRAVE: return K::BackQuote;
        default: return K::None;
    }
}

namespace {
// When this returns false, out is untouched; Handle passes an uninitialised variable, so the
// result must be checked before out is read.
bool MapPadButton(int b, GamepadButton& out) {
    using G = GamepadButton;
    switch (b) {
        case SDL_CONTROLLER_BUTTON_A: out = G::South; return true;
        case SDL_CONTROLLER_BUTTON_B: out = G::East; return true;
        case SDL_CONTROLLER_BUTTON_X: out = G::West; return true;
        case SDL_CONTROLLER_BUTTON_Y: out = G::North; return true;
        case SDL_CONTROLLER_BUTTON_LEFTSHOULDER: out = G::LeftShoulder; return true;
        case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER: out = G::RightShoulder; return true;
        case SDL_CONTROLLER_BUTTON_BACK: out = G::Back; return true;
        case SDL_CONTROLLER_BUTTON_START: out = G::Start; return true;
        case SDL_CONTROLLER_BUTTON_GUIDE: out = G::Guide; return true;
        case SDL_CONTROLLER_BUTTON_LEFTSTICK: out = G::LeftStick; return true;
        case SDL_CONTROLLER_BUTTON_RIGHTSTICK: out = G::RightStick; return true;
        case SDL_CONTROLLER_BUTTON_DPAD_UP: out = G::DpadUp; return true;
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN: out = G::DpadDown; return true;
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT: out = G::DpadLeft; return true;
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: out = G::DpadRight; return true;
        default: return false;
    }
}

// Writes value in every case but out only on true. Sticks end up in -1..1 with y pointing up,
// triggers in 0..1.
bool MapPadAxis(int a, GamepadAxis& out, float raw, float& value) {
    using A = GamepadAxis;
    // The raw range is lopsided, -32768 to 32767, so the far negative end divides to about
    // -1.00003 and needs the clamp.
    value = std::clamp(raw / 32767.0f, -1.0f, 1.0f);
    switch (a) {
        case SDL_CONTROLLER_AXIS_LEFTX: out = A::LeftX; return true;
        case SDL_CONTROLLER_AXIS_LEFTY: out = A::LeftY; value = -value; return true;  // SDL's y points down
        case SDL_CONTROLLER_AXIS_RIGHTX: out = A::RightX; return true;
        case SDL_CONTROLLER_AXIS_RIGHTY: out = A::RightY; value = -value; return true;
        case SDL_CONTROLLER_AXIS_TRIGGERLEFT: out = A::LeftTrigger; value = std::max(value, 0.0f); return true;
        case SDL_CONTROLLER_AXIS_TRIGGERRIGHT: out = A::RightTrigger; value = std::max(value, 0.0f); return true;
        default: return false;
    }
}
}  // namespace

// The index is a place in SDL's current device list and can shift as devices come and go. The
// instance id stays with the device, and the later axis, button and removal events carry it, so
// that is what is kept.
void SdlInput::OpenPad(int index) {
    SDL_GameController* c = SDL_GameControllerOpen(index);
    if (!c) return;
    // Set before the log line below, because HasVibrator looks at pad_.
    pad_ = c;
    padId_ = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(c));
    const char* name = SDL_GameControllerName(c);
    BB_LOG_INFO("gamepad connected: {}{}", name ? name : "unnamed", HasVibrator() ? " (rumble)" : "");
    InputFeed::GamepadConnected(true);
}

void SdlInput::ClosePad(int32_t id) {
    // Removal is reported for other controllers too; only the open one may be closed here.
    if (!pad_ || id != padId_) return;
    SDL_GameControllerClose(pad_);
    pad_ = nullptr;
    padId_ = -1;
    BB_LOG_INFO("gamepad disconnected");
    InputFeed::GamepadConnected(false);
}

// Finds the engine id of an SDL finger. With create it hands an unknown finger the lowest free id,
// otherwise it returns -1. With ids 0, 1 and 2 held, lifting 1 frees it, and the next new finger
// gets 1 again.
int SdlInput::FingerSlot(int64_t fingerId, bool create) {
    auto it = fingers_.find(fingerId);
    if (it != fingers_.end()) return it->second;
    if (!create) return -1;
    std::set<int> used;
    for (auto& [k, v] : fingers_) used.insert(v);
    int slot = 0;
    while (used.count(slot)) ++slot;
    fingers_.emplace(fingerId, slot);
    return slot;
}

void SdlInput::BeginFrame() {
    bool want = Input::textInputRequested();
    // SDL is called only when the wish changes. The constructor's stop call makes SDL agree with
    // the initial false of textInput_.
    if (want != textInput_) {
        textInput_ = want;
        want ? SDL_StartTextInput() : SDL_StopTextInput();
    }
}

void SdlInput::Handle(const SDL_Event& e) {
    switch (e.type) {
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            KeyCode k = MapScancode(e.key.keysym.scancode);
            if (k != KeyCode::None) InputFeed::Key(k, e.type == SDL_KEYDOWN, e.key.repeat != 0);
            break;
        }
        case SDL_TEXTINPUT: InputFeed::Text(e.text.text); break;
        case SDL_MOUSEMOTION:
            // Mouse events that SDL makes up from touches are skipped, as the finger events
            // already bring them.
            if (e.motion.which != SDL_TOUCH_MOUSEID)
                InputFeed::MouseMove(ToPixels(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)));
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            if (e.button.which == SDL_TOUCH_MOUSEID) break;
            // Button numbers become 0 left, 1 right, 2 middle; extra side buttons give -1 and are
            // dropped.
            int b = e.button.button == SDL_BUTTON_LEFT ? 0 : e.button.button == SDL_BUTTON_RIGHT ? 1
                  : e.button.button == SDL_BUTTON_MIDDLE ? 2 : -1;
            if (b >= 0)
                InputFeed::MouseButton(b, e.type == SDL_MOUSEBUTTONDOWN,
                                       ToPixels(static_cast<float>(e.button.x), static_cast<float>(e.button.y)));
            break;
        }
        case SDL_MOUSEWHEEL: {
            float dx = static_cast<float>(e.wheel.x), dy = static_cast<float>(e.wheel.y);
            // A flipped wheel reports reversed amounts, so both axes are negated back.
            if (e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) {
                dx = -dx;
                dy = -dy;
            }
            InputFeed::MouseWheel({dx, dy});
            break;
        }
        case SDL_FINGERDOWN: {
            int id = FingerSlot(e.tfinger.fingerId, true);
            InputFeed::PointerDown(id, TouchToPixels(e.tfinger.x, e.tfinger.y));
            break;
        }
        case SDL_FINGERMOTION: {
            // No id is made here: a finger forgotten by ReleaseAll may still move, and must not
            // count as pressed without a new touch down.
            int id = FingerSlot(e.tfinger.fingerId, false);
            if (id >= 0) InputFeed::PointerMove(id, TouchToPixels(e.tfinger.x, e.tfinger.y));
            break;
        }
        case SDL_FINGERUP: {
            int id = FingerSlot(e.tfinger.fingerId, false);
            if (id >= 0) {
                // The id is released in the engine first and freed afterwards, so the next finger
                // down can take it.
                InputFeed::PointerUp(id, TouchToPixels(e.tfinger.x, e.tfinger.y));
                fingers_.erase(e.tfinger.fingerId);
            }
            break;
        }
        case SDL_CONTROLLERDEVICEADDED:
            // For an added device, which is a device index as OpenPad expects; for a removed one
            // it is the instance id ClosePad expects.
            if (!pad_) OpenPad(e.cdevice.which);
            break;
        case SDL_CONTROLLERDEVICEREMOVED: ClosePad(e.cdevice.which); break;
        case SDL_CONTROLLERAXISMOTION:
            // With no controller open padId_ is -1, which no real instance id equals, so nothing
            // passes.
            if (e.caxis.which == padId_) {
                GamepadAxis a;
                float v = 0;
                if (MapPadAxis(e.caxis.axis, a, static_cast<float>(e.caxis.value), v)) InputFeed::GamepadAxis(a, v);
            }
            break;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP:
            if (e.cbutton.which == padId_) {
                GamepadButton b;
                if (MapPadButton(e.cbutton.button, b)) InputFeed::GamepadButton(b, e.type == SDL_CONTROLLERBUTTONDOWN);
            }
            break;
        default: break;
    }
}

// Forgetting the fingers as well means that later motion or lift events of those still on the
// glass are ignored, and new touches count from 0 again.
void SdlInput::ReleaseAll() {
    fingers_.clear();
    InputFeed::ReleaseAll();
}

bool SdlInput::HasVibrator() const { return pad_ && SDL_GameControllerHasRumble(pad_) == SDL_TRUE; }

void SdlInput::Vibrate(int ms) {
    if (ms <= 0 || !pad_) return;
    // Both motors run at 0xC000 of at most 0xFFFF, about three quarters. The length is capped at
    // 10 seconds, and ms is known to be positive here, so the unsigned cast cannot wrap.
    SDL_GameControllerRumble(pad_, 0xC000, 0xC000, static_cast<Uint32>(std::min(ms, 10000)));
}

}  // namespace eng
