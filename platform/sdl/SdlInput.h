#pragma once
#include <cstdint>
#include <map>

#include "engine/input/Vibrator.h"
#include "engine/math/Math.h"

union SDL_Event;
struct _SDL_GameController;

namespace eng {

enum class KeyCode : int;

/// Turns SDL events into the engine's input (InputFeed): mouse buttons and motion (the engine
/// makes the held primary button the first finger), real touches as fingers, keys (WASD and the
/// arrows steer through Input::GetMoveAxis as a dragged joystick would; Space is the skill button,
/// Escape the back button) and the first gamepad (left stick, A, B ...). Positions become pixels
/// from the bottom-left corner of the drawable. The gamepad's rumble is the vibrator.
class SdlInput final : public Vibrator {
public:
    SdlInput();
    ~SdlInput() override;
    SdlInput(const SdlInput&) = delete;
    SdlInput& operator=(const SdlInput&) = delete;

    /// Window size in points and drawable size in pixels (they differ on high-DPI screens).
    void SetWindow(int windowW, int windowH, int drawableW, int drawableH);
    /// Before the frame's events: text input follows what the UI asks for.
    void BeginFrame();
    void Handle(const SDL_Event& e);
    /// Lifts every finger, key and button (the window lost focus mid-press).
    void ReleaseAll();

    /// Mouse position in window points -> engine pixels (origin bottom left).
    Vector2 ToPixels(float x, float y) const;
    /// A touch position (0..1 of the window) -> engine pixels.
    Vector2 TouchToPixels(float x, float y) const;
    bool gamepadConnected() const { return pad_ != nullptr; }
    int fingersDown() const { return static_cast<int>(fingers_.size()); }

    /// SDL scancode -> engine key (KeyCode::None when the game has no use for it).
    static KeyCode MapScancode(int scancode);

    // Vibrator: the gamepad's rumble
    bool HasVibrator() const override;
    void Vibrate(int milliseconds) override;

private:
    void OpenPad(int deviceIndex);
    void ClosePad(int32_t instanceId);
    int FingerSlot(int64_t fingerId, bool create);

    int winW_ = 1, winH_ = 1, drawW_ = 1, drawH_ = 1;
    _SDL_GameController* pad_ = nullptr;
    int32_t padId_ = -1;
    std::map<int64_t, int> fingers_;  // SDL finger -> engine finger id (the lowest free)
    bool textInput_ = false;
};

}  // namespace eng
