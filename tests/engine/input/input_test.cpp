/*
 * Feeds raw key, pointer, pad and text events through InputFeed and checks what Input reports once
 * a frame has been stepped. Events wait until the next StepFrames, which turns them into held
 * states and into edges that last one frame. The same pointers can be read as mouse buttons, as
 * touches or through FindPointer. The last tests cover scripted input from the headless platform
 * and the table of key names.
 */
#include <gtest/gtest.h>

#include "engine/input/Input.h"
#include "platform/headless/TestProcess.h"

using namespace eng;

namespace {
// Compares positions by distance, with a tolerance far below one unit.
bool Near(Vector2 a, Vector2 b) { return glm::length(a - b) < 1e-4f; }
}  // namespace

TEST(InputEdges, KeyEdgesLastExactlyOneFrame) {
    TestProcess proc;
    InputFeed::Key(KeyCode::Space, true);
    proc.StepFrames(1);
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Space));
    EXPECT_TRUE(Input::GetKey(KeyCode::Space));
    EXPECT_TRUE(Input::anyKeyDown());
    proc.StepFrames(1);
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::Space));
    EXPECT_TRUE(Input::GetKey(KeyCode::Space));
    // A repeat arrives while the key is already held, so it must leave the down edge alone and
    // reach only GetKeyTyped.
    InputFeed::Key(KeyCode::Space, true, /*repeat=*/true);
    proc.StepFrames(1);
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::Space)) << "auto-repeat is no new press";
    EXPECT_TRUE(Input::GetKeyTyped(KeyCode::Space)) << "but it types";
    InputFeed::Key(KeyCode::Space, false);
    proc.StepFrames(1);
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::Space));
    EXPECT_FALSE(Input::GetKey(KeyCode::Space));
    proc.StepFrames(1);
    EXPECT_FALSE(Input::GetKeyUp(KeyCode::Space));
}

TEST(InputEdges, MouseButtonEdgesAndPointerIds) {
    TestProcess proc;
    InputFeed::MouseButton(1, true, {10, 20});
    proc.StepFrames(1);
    EXPECT_TRUE(Input::GetMouseButtonDown(1));
    EXPECT_FALSE(Input::GetMouseButtonDown(0));
    const PointerState* right = Input::FindPointer(PointerId::MouseRight);
    ASSERT_NE(right, nullptr);
    EXPECT_TRUE(right->pressed);
    EXPECT_TRUE(Near(right->position, {10, 20}));
    ASSERT_NE(Input::FindPointer(-1), nullptr);
    // The left button, pointer -1, exists without having been pressed, but must not pick up the
    // state of the right one.
    EXPECT_FALSE(Input::FindPointer(-1)->held);
    proc.StepFrames(1);
    EXPECT_TRUE(Input::GetMouseButton(1));
    EXPECT_FALSE(Input::GetMouseButtonDown(1));
    // The release carries a position of its own, which also moves the mouse.
    InputFeed::MouseButton(1, false, {12, 20});
    proc.StepFrames(1);
    EXPECT_TRUE(Input::GetMouseButtonUp(1));
    EXPECT_TRUE(Near(Vector2(Input::mousePosition()), {12, 20}));
    proc.StepFrames(1);
    EXPECT_FALSE(Input::GetMouseButtonUp(1));
}

// A quick tap between two frames must still show both edges, one frame each.
TEST(InputEdges, PressAndReleaseWithinOneFrameSpreadOverTwoFrames) {
    // The feed sends a press and its release before any frame is stepped; down and up then read
    // the two edges for that kind of device.
    struct Case {
        const char* what;
        std::function<void()> feed;
        std::function<bool()> down, up;
    };
    const Case cases[] = {
        {"key",
         [] { InputFeed::Key(KeyCode::Return, true); InputFeed::Key(KeyCode::Return, false); },
         [] { return Input::GetKeyDown(KeyCode::Return); }, [] { return Input::GetKeyUp(KeyCode::Return); }},
        {"mouse",
         [] { InputFeed::PointerDown(-1, {5, 5}); InputFeed::PointerUp(-1, {5, 5}); },
         [] { return Input::GetMouseButtonDown(0); }, [] { return Input::GetMouseButtonUp(0); }},
        {"finger",
         [] { InputFeed::PointerDown(3, {5, 5}); InputFeed::PointerUp(3, {5, 5}); },
         [] { return Input::touchCount() == 1 && Input::GetTouch(0).phase == TouchPhase::Began; },
         [] { return Input::touchCount() == 1 && Input::GetTouch(0).phase == TouchPhase::Ended; }},
        {"pad",
         [] { InputFeed::GamepadButton(GamepadButton::South, true); InputFeed::GamepadButton(GamepadButton::South, false); },
         [] { return Input::GetGamepadButtonDown(GamepadButton::South); },
         [] { return Input::GetGamepadButtonUp(GamepadButton::South); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh process for each case, so that no held state carries over from the device
        // before.
        TestProcess proc;
        c.feed();
        proc.StepFrames(1);
        // The release is held back: the first frame shows only the press, the second only the
        // release and the third neither.
        EXPECT_TRUE(c.down());
        EXPECT_FALSE(c.up());
        proc.StepFrames(1);
        EXPECT_FALSE(c.down());
        EXPECT_TRUE(c.up());
        proc.StepFrames(1);
        EXPECT_FALSE(c.down());
        EXPECT_FALSE(c.up());
    }
}

TEST(InputTouch, PhasesPositionsAndMovement) {
    TestProcess proc;
    InputFeed::PointerDown(0, {100, 100});
    proc.StepFrames(1);
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 0);
    InputFeed::PointerMove(0, {110, 100});
    InputFeed::PointerMove(0, {130, 90});
    proc.StepFrames(1);
    Touch t = Input::GetTouch(0);
    EXPECT_EQ(t.phase, TouchPhase::Moved);
    // Steps of (10, 0) and (20, -10) give (30, -10); reporting only the last one would lose part
    // of the movement.
    EXPECT_TRUE(Near(t.deltaPosition, {30, -10})) << "moves within a frame add up";
    EXPECT_TRUE(Near(t.position, {130, 90}));
    // The raw position stays where the finger landed while position follows it.
    EXPECT_TRUE(Near(t.rawPosition, {100, 100}));
    proc.StepFrames(1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);
    EXPECT_TRUE(Near(Input::GetTouch(0).deltaPosition, {0, 0}));
    InputFeed::PointerUp(0, {130, 90});
    proc.StepFrames(1);
    // A lifted finger stays in the list for the one frame that reports Ended and is gone on the
    // next.
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    proc.StepFrames(1);
    EXPECT_EQ(Input::touchCount(), 0);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began) << "out of range gives a default touch";
}

TEST(InputTouch, FingersKeepTheOrderTheyWentDown) {
    TestProcess proc;
    // The ids are fed in descending order, so a list sorted by finger id would fail the test.
    InputFeed::PointerDown(4, {1, 1});
    InputFeed::PointerDown(2, {2, 2});
    proc.StepFrames(1);
    ASSERT_EQ(Input::touchCount(), 2);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 4);
    EXPECT_EQ(Input::GetTouch(1).fingerId, 2);
    InputFeed::PointerUp(4, {1, 1});
    // Two frames: one reports finger 4 as Ended, the next drops it, and finger 2 moves up to index
    // 0.
    proc.StepFrames(2);
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 2);
}

TEST(InputTouch, MultiTouchOffTracksOnlyOneFinger) {
    TestProcess proc;
    Input::SetMultiTouchEnabled(false);
    InputFeed::PointerDown(0, {1, 1});
    InputFeed::PointerDown(1, {2, 2});
    proc.StepFrames(1);
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 0);
    // the first lifts; the second stays ignored until it lifts too
    InputFeed::PointerUp(0, {1, 1});
    proc.StepFrames(2);
    EXPECT_EQ(Input::touchCount(), 0);
    // Moving a finger that was ignored when it landed must not bring it to life, even though
    // nothing else is tracked now.
    InputFeed::PointerMove(1, {3, 3});
    proc.StepFrames(1);
    EXPECT_EQ(Input::touchCount(), 0);
    InputFeed::PointerUp(1, {3, 3});
    // Finger 2 lands in the same frame in which the ignored finger lifts, and is accepted as a new
    // first finger.
    InputFeed::PointerDown(2, {4, 4});
    proc.StepFrames(1);
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 2);
}

TEST(InputTouch, SwitchingMultiTouchOffCancelsTheOtherFingers) {
    TestProcess proc;
    InputFeed::PointerDown(0, {1, 1});
    InputFeed::PointerDown(1, {2, 2});
    // Two frames take both fingers past Began, so the cancel hits touches that are already under
    // way.
    proc.StepFrames(2);
    ASSERT_EQ(Input::touchCount(), 2);
    Input::SetMultiTouchEnabled(false);
    // No frame is stepped after the switch: the cancel shows at once, and the cancelled finger
    // stays listed until the next frame so that readers can see it end.
    ASSERT_EQ(Input::touchCount(), 2);
    EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Canceled);
    const PointerState* p = Input::FindPointer(1);
    ASSERT_NE(p, nullptr);
    EXPECT_TRUE(p->canceled);
    proc.StepFrames(1);
    EXPECT_EQ(Input::touchCount(), 1);
    EXPECT_TRUE(Input::multiTouchEnabled() == false);
    // a fresh runtime starts with multi-touch on again
    TestProcess again;
    EXPECT_TRUE(Input::multiTouchEnabled());
}

TEST(InputTouch, PrimaryMouseButtonActsAsTheFirstFinger) {
    TestProcess proc;
    InputFeed::MouseMove({50, 50});
    proc.StepFrames(1);
    EXPECT_EQ(Input::touchCount(), 0) << "hovering is no touch";
    InputFeed::MouseButton(0, true, {50, 50});
    proc.StepFrames(1);
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    InputFeed::MouseMove({80, 50});
    proc.StepFrames(1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
    EXPECT_TRUE(Near(Input::GetTouch(0).deltaPosition, {30, 0}));
    // Takes effect without a frame step, even though the button is still down.
    Input::SetSimulateTouchWithMouse(false);
    EXPECT_EQ(Input::touchCount(), 0);
    EXPECT_EQ(Input::FindPointer(0), nullptr) << "the event system sees the mouse as -1, never as a finger";
}

TEST(InputPad, MoveAxisFromKeysAndStick) {
    TestProcess proc;
    InputFeed::Key(KeyCode::D, true);
    InputFeed::Key(KeyCode::W, true);
    proc.StepFrames(1);
    Vector2 v = Input::GetMoveAxis();
    // Two keys held together would give (1, 1) with length 1.41; the vector is scaled back to
    // length 1, about 0.71 on each axis.
    EXPECT_NEAR(glm::length(v), 1.0f, 1e-5f) << "diagonal keys are not faster";
    EXPECT_NEAR(v.x, v.y, 1e-5f);
    InputFeed::Key(KeyCode::D, false);
    InputFeed::Key(KeyCode::W, false);
    InputFeed::GamepadAxis(GamepadAxis::LeftX, 0.1f);
    proc.StepFrames(1);
    EXPECT_TRUE(Near(Input::GetMoveAxis(), {0, 0})) << "inside the dead zone";
    // No connect event was fed; an axis value alone marks the pad as present.
    EXPECT_TRUE(Input::gamepadConnected());
    InputFeed::GamepadAxis(GamepadAxis::LeftX, -1.0f);
    InputFeed::GamepadAxis(GamepadAxis::LeftY, 0.0f);
    proc.StepFrames(1);
    EXPECT_TRUE(Near(Input::GetMoveAxis(), {-1, 0}));
    InputFeed::GamepadAxis(GamepadAxis::LeftX, 7.0f);  // a broken driver value is clamped
    proc.StepFrames(1);
    EXPECT_FLOAT_EQ(Input::GetGamepadAxis(GamepadAxis::LeftX), 1.0f);
}

TEST(InputFeedText, TypedTextLastsOneFrame) {
    TestProcess proc;
    // Two feeds before one frame are joined in the order they came, and the three UTF-8 bytes of
    // the second pass through unchanged.
    InputFeed::Text("ab");
    InputFeed::Text("\xE7\x8C\x8E");  // a Chinese character
    proc.StepFrames(1);
    EXPECT_EQ(Input::inputString(), "ab\xE7\x8C\x8E");
    proc.StepFrames(1);
    EXPECT_EQ(Input::inputString(), "");
}

TEST(InputScripted, HeadlessPlatformPlaysADragFrameByFrame) {
    TestProcess proc;
    // Three moves of 100 units each, framed by a press and a release, take five frames; the key
    // follows on the sixth.
    proc.Platform().Script().Drag(0, {0, 0}, {300, 0}, 3).Wait().Press(KeyCode::Escape);
    std::vector<TouchPhase> phases;
    std::vector<float> xs;
    for (int i = 0; i < 5; ++i) {
        proc.StepFrames(1);
        ASSERT_EQ(Input::touchCount(), 1) << "frame " << i;
        phases.push_back(Input::GetTouch(0).phase);
        xs.push_back(Input::GetTouch(0).position.x);
    }
    EXPECT_EQ(phases, (std::vector<TouchPhase>{TouchPhase::Began, TouchPhase::Moved, TouchPhase::Moved,
                                               TouchPhase::Moved, TouchPhase::Ended}));
    // The release repeats the last position, so 300 appears twice.
    EXPECT_EQ(xs, (std::vector<float>{0, 100, 200, 300, 300}));
    EXPECT_FALSE(Input::GetKey(KeyCode::Escape)) << "a drag's last step is its release";
    proc.StepFrames(1);
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Escape));
    EXPECT_EQ(Input::touchCount(), 0);
    proc.StepFrames(1);
    // Press feeds the release too, so the down edge and the up edge fall on consecutive frames.
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::Escape));
    EXPECT_TRUE(proc.Platform().Script().Done());
}

TEST(InputKeys, NamesRoundTrip) {
    // Walks every value below Count, so a key added without a name, or with one that is already
    // taken, fails here.
    for (int i = 0; i < static_cast<int>(KeyCode::Count); ++i) {
        auto k = static_cast<KeyCode>(i);
        ASSERT_EQ(KeyFromName(KeyName(k)), k);
    }
    EXPECT_FALSE(KeyFromName("NoSuchKey").has_value());
    // A value outside the enum's range gets a fixed name and does not read past the table.
    EXPECT_EQ(KeyName(static_cast<KeyCode>(9999)), "None");
}
