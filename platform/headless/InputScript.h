#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/input/KeyCode.h"
#include "engine/math/Math.h"

namespace eng {

/// Scripted input for headless runs: what a player's fingers, mouse and keys would do, frame by
/// frame. Steps are written at a cursor; Wait moves the cursor on. The platform plays the steps
/// that are due at the start of each frame through the same feed a window backend uses.
///   platform.Script().Down(0, {100, 200}).Wait(3).Move(0, {300, 200}).Wait().Up(0, {300, 200});
class InputScript {
public:
    InputScript& Down(int pointerId, Vector2 position);
    InputScript& Move(int pointerId, Vector2 position);
    InputScript& Up(int pointerId, Vector2 position);
    InputScript& Cancel(int pointerId);
    InputScript& MouseMove(Vector2 position);
    InputScript& Key(KeyCode key, bool down);
    /// Down now, up a frame later.
    InputScript& Press(KeyCode key);
    InputScript& Text(std::string utf8);
    InputScript& Axis(GamepadAxis axis, float value);
    InputScript& Button(GamepadButton button, bool down);
    /// Down now, up a frame later, at the same place.
    InputScript& Tap(int pointerId, Vector2 position);
    /// Down at `from`, one move per frame for `frames` frames to `to`, up a frame later.
    InputScript& Drag(int pointerId, Vector2 from, Vector2 to, int frames);
    /// Anything else, run at the cursor's frame.
    InputScript& Do(std::function<void()> fn);
    /// Moves the cursor `frames` frames on.
    InputScript& Wait(int frames = 1);

    /// Feeds the steps due this frame; called by the platform once per frame.
    void Play();
    /// True when every step has been played.
    bool Done() const { return next_ >= steps_.size(); }
    void Clear();
    /// Frames played so far.
    int frame() const { return played_; }

private:
    struct Step {
        int at;
        std::function<void()> fn;
    };
    InputScript& Add(std::function<void()> fn);
    std::vector<Step> steps_;  // in frame order (the cursor never goes back)
    size_t next_ = 0;
    int played_ = 0;
    int cursor_ = 0;
};

}  // namespace eng
