/*
 * Keeps a queue of closures, each stamped with the frame it is due, and runs them against the
 * input feed. The builder methods all end in Add, which stamps at the cursor, while Play compares
 * those stamps with the count of frames played. Since stamps never decrease, Play needs to look
 * only at the front of the queue.
 */
#include "platform/headless/InputScript.h"

#include <algorithm>

#include "engine/input/Input.h"

namespace eng {

InputScript& InputScript::Add(std::function<void()> fn) {
    // A cursor left in the past is pulled up to the present: with 10 frames played and the cursor
    // at 3, the step is stamped 10 and runs in the next Play.
    const int at = std::max(cursor_, played_);
    cursor_ = at;
    steps_.push_back({at, std::move(fn)});
    return *this;
}

InputScript& InputScript::Wait(int frames) {
    cursor_ = std::max(cursor_, played_) + std::max(frames, 0);
    return *this;
}

InputScript& InputScript::Down(int id, Vector2 p) {
    return Add([=] { InputFeed::PointerDown(id, p); });
}
InputScript& InputScript::Move(int id, Vector2 p) {
    return Add([=] { InputFeed::PointerMove(id, p); });
}
InputScript& InputScript::Up(int id, Vector2 p) {
    return Add([=] { InputFeed::PointerUp(id, p); });
}
InputScript& InputScript::Cancel(int id) {
    return Add([=] { InputFeed::PointerCancel(id); });
}
InputScript& InputScript::MouseMove(Vector2 p) {
    return Add([=] { InputFeed::MouseMove(p); });
}
InputScript& InputScript::Key(KeyCode k, bool down) {
    return Add([=] { InputFeed::Key(k, down); });
}
InputScript& InputScript::Press(KeyCode k) { return Key(k, true).Wait().Key(k, false); }
InputScript& InputScript::Text(std::string utf8) {
    return Add([t = std::move(utf8)] { InputFeed::Text(t); });
}
InputScript& InputScript::Axis(GamepadAxis a, float v) {
    return Add([=] { InputFeed::GamepadAxis(a, v); });
}
InputScript& InputScript::Button(GamepadButton b, bool down) {
    return Add([=] { InputFeed::GamepadButton(b, down); });
}
InputScript& InputScript::Tap(int id, Vector2 p) { return Down(id, p).Wait().Up(id, p); }

InputScript& InputScript::Drag(int id, Vector2 from, Vector2 to, int frames) {
    Down(id, from);
    // At least one move keeps the division below valid. With 4 frames from x 0 to 100 the moves
    // land on 25, 50, 75 and 100, and the release comes on the fifth frame.
    frames = std::max(frames, 1);
    for (int i = 1; i <= frames; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(frames);
        Wait().Move(id, from + (to - from) * t);
    }
    return Wait().Up(id, to);
}

InputScript& InputScript::Do(std::function<void()> fn) { return Add(std::move(fn)); }

void InputScript::Play() {
    while (next_ < steps_.size() && steps_[next_].at <= played_) {
        // a step may add more steps: take it out by value first
        auto fn = std::move(steps_[next_].fn);
        ++next_;
        if (fn) fn();
    }
    ++played_;
}

void InputScript::Clear() {
    // Pending steps are dropped unplayed, but the frame count runs on.
    steps_.clear();
    next_ = 0;
    cursor_ = played_;
}

}  // namespace eng
