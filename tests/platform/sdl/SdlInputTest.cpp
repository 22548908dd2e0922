/*
 * Feeds hand-made SDL events to SdlInput and checks what the engine's Input reports for them. An
 * event goes in through Handle, a TestProcess steps a frame, and only then is Input asked, so the
 * order in each test is feed, step, check. State carries over between frames: a key or finger
 * stays down until its up event or ReleaseAll. The last tests leave the fixture and cover the
 * scancode table, a virtual gamepad and which vibrator is current.
 */
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <cstring>

#include "engine/input/Input.h"
#include "engine/input/Vibrator.h"
#include "platform/headless/TestProcess.h"
#include "platform/sdl/SdlInput.h"

namespace {

using eng::Input;
using eng::KeyCode;
using eng::TouchPhase;
using eng::Vector2;

// SDL_Event is a union, so it is zeroed whole: fields left unset reach Handle as 0 and not as
// leftovers of the stack. Here that also leaves `which` at 0, which is not SDL_TOUCH_MOUSEID, the
// mark of a mouse event SDL made from a touch.
SDL_Event MouseButton(bool down, int x, int y, Uint8 button = SDL_BUTTON_LEFT) {
    SDL_Event e;
    std::memset(&e, 0, sizeof e);
    e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    e.button.button = button;
    e.button.x = x;
    e.button.y = y;
    return e;
}
SDL_Event MouseMotion(int x, int y) {
    SDL_Event e;
    std::memset(&e, 0, sizeof e);
    e.type = SDL_MOUSEMOTION;
    e.motion.x = x;
    e.motion.y = y;
    return e;
}
// Only the scancode is filled in, the physical key; keysym.sym stays 0, so nothing tested through
// this helper can depend on the keyboard layout.
SDL_Event Key(SDL_Scancode sc, bool down, bool repeat = false) {
    SDL_Event e;
    std::memset(&e, 0, sizeof e);
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.keysym.scancode = sc;
    e.key.repeat = repeat ? 1 : 0;
    return e;
}
// x and y are shares of the window from 0 to 1, with y running down, unlike the mouse helpers,
// which take window units.
SDL_Event Finger(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event e;
    std::memset(&e, 0, sizeof e);
    e.type = type;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}

class SdlInputTest : public ::testing::Test {
protected:
    // Window and drawable have the same size, so one window unit is one pixel and only the y flip
    // changes a position.
    void SetUp() override { input.SetWindow(540, 960, 540, 960); }
    void Feed(const SDL_Event& e) { input.Handle(e); }
    // Declared before the input, so it is built first and destroyed last.
    eng::TestProcess proc;
    eng::SdlInput input;
};

// SDL counts y from the top and the engine from the bottom: a press at y 20 in a window 960 high
// is reported at 960 - 20 = 940.
TEST_F(SdlInputTest, TheMouseIsTheFirstFinger) {
    Feed(MouseButton(true, 10, 20));
    proc.StepFrames(1);
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    EXPECT_EQ(Input::GetTouch(0).position, Vector2(10, 940));  // from the bottom left
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    Feed(MouseMotion(30, 20));
    proc.StepFrames(1);
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
    // The pointer went from x 10 to x 30 at the same height, hence 20 and 0.
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, Vector2(20, 0));
    Feed(MouseButton(false, 30, 20));
    proc.StepFrames(1);
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    // A lifted finger is still listed for the frame that reports its end.
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    // other buttons are buttons, not fingers
    Feed(MouseButton(true, 5, 5, SDL_BUTTON_RIGHT));
    // Two frames, so the left button's ended touch has left the list and the count of 0 speaks for
    // the right button alone.
    proc.StepFrames(2);
    EXPECT_TRUE(Input::GetMouseButton(1));
    EXPECT_EQ(Input::touchCount(), 0);
}

// The drawable is twice the window each way. The mouse point gives 10 * 2 = 20 and (960 - 20) * 2
// = 1880; the touch gives 0.5 * 1080 = 540 and (1 - 0.25) * 1920 = 1440.
TEST_F(SdlInputTest, HighDpiPositionsAreDrawablePixels) {
    input.SetWindow(540, 960, 1080, 1920);
    EXPECT_EQ(input.ToPixels(10, 20), Vector2(20, 1880));
    EXPECT_EQ(input.TouchToPixels(0.5f, 0.25f), Vector2(540, 1440));
}

// SDL's finger ids can be any number, so the engine sees small ones given out in order of
// touching: 1001 becomes 0 and 1002 becomes 1. The first position is 0.5 * 540 = 270 and (1 -
// 0.25) * 960 = 720.
TEST_F(SdlInputTest, TouchesAreFingersWithSmallIds) {
    Feed(Finger(SDL_FINGERDOWN, 1001, 0.5f, 0.25f));
    Feed(Finger(SDL_FINGERDOWN, 1002, 0.1f, 0.9f));
    proc.StepFrames(1);
    ASSERT_EQ(Input::touchCount(), 2);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 0);
    EXPECT_EQ(Input::GetTouch(0).position, Vector2(270, 720));
    EXPECT_EQ(Input::GetTouch(1).fingerId, 1);
    Feed(Finger(SDL_FINGERUP, 1001, 0.5f, 0.25f));
    Feed(Finger(SDL_FINGERMOTION, 7777, 0.3f, 0.3f));  // a finger never seen going down is ignored
    proc.StepFrames(2);
    EXPECT_EQ(input.fingersDown(), 1);
    // the freed id is given to the next finger
    Feed(Finger(SDL_FINGERDOWN, 1003, 0.2f, 0.2f));
    proc.StepFrames(1);
    // Looked up by id, because finger 1 is still down and the place of the new touch in the list
    // is not part of what is checked.
    bool found = false;
    for (int i = 0; i < Input::touchCount(); ++i)
        if (Input::GetTouch(i).fingerId == 0) found = Input::GetTouch(i).phase == TouchPhase::Began;
    EXPECT_TRUE(found);
}

// Letters and arrows feed the same axis and can be mixed. Opposite keys cancel to 0, and a
// diagonal is cut to length 1: (1, 1) divided by the root of 2 is about 0.7071 each way.
TEST_F(SdlInputTest, KeysSteerLikeAJoystick) {
    struct Case {
        std::vector<SDL_Scancode> keys;
        Vector2 axis;
    } cases[] = {
        {{SDL_SCANCODE_W}, {0, 1}},
        {{SDL_SCANCODE_A}, {-1, 0}},
        {{SDL_SCANCODE_S}, {0, -1}},
        {{SDL_SCANCODE_RIGHT}, {1, 0}},
        {{SDL_SCANCODE_UP, SDL_SCANCODE_D}, {0.70710678f, 0.70710678f}},
        {{SDL_SCANCODE_LEFT, SDL_SCANCODE_RIGHT}, {0, 0}},
    };
    for (const Case& c : cases) {
        for (SDL_Scancode k : c.keys) Feed(Key(k, true));
        proc.StepFrames(1);
        Vector2 a = Input::GetMoveAxis();
        EXPECT_NEAR(a.x, c.axis.x, 1e-4f) << SDL_GetScancodeName(c.keys[0]);
        EXPECT_NEAR(a.y, c.axis.y, 1e-4f) << SDL_GetScancodeName(c.keys[0]);
        // All cases share one input, so the keys must be let go and the axis seen at rest before
        // the next case starts.
        for (SDL_Scancode k : c.keys) Feed(Key(k, false));
        proc.StepFrames(1);
        EXPECT_EQ(Input::GetMoveAxis(), Vector2(0, 0));
    }
}

TEST_F(SdlInputTest, SpaceIsTheSkillAndEscapeTheBackButton) {
    Feed(Key(SDL_SCANCODE_SPACE, true));
    Feed(Key(SDL_SCANCODE_ESCAPE, true));
    proc.StepFrames(1);
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Space));
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Escape));
    // No key-up came in between, so this is the same press going on; it counts as typed but not as
    // down again.
    Feed(Key(SDL_SCANCODE_SPACE, true, /*repeat=*/true));
    proc.StepFrames(1);
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::Space));  // auto-repeat is not a new press
    EXPECT_TRUE(Input::GetKeyTyped(KeyCode::Space));
}

// Holds one key, one mouse button and one finger at once, since ReleaseAll has to clear all three
// without any up event arriving.
TEST_F(SdlInputTest, LosingFocusLetsGoOfEverything) {
    Feed(Key(SDL_SCANCODE_W, true));
    Feed(MouseButton(true, 100, 100));
    Feed(Finger(SDL_FINGERDOWN, 5, 0.5f, 0.5f));
    proc.StepFrames(1);
    input.ReleaseAll();
    proc.StepFrames(1);
    EXPECT_FALSE(Input::GetKey(KeyCode::W));
    EXPECT_FALSE(Input::GetMouseButton(0));
    EXPECT_EQ(input.fingersDown(), 0);
}

TEST_F(SdlInputTest, TypedTextArrives) {
    SDL_Event e;
    std::memset(&e, 0, sizeof e);
    e.type = SDL_TEXTINPUT;
    // The buffer was zeroed and one byte is held back, so the text stays terminated; the character
    // takes three bytes in UTF-8.
    std::strncpy(e.text.text, "猎", sizeof e.text.text - 1);
    Feed(e);
    proc.StepFrames(1);
    EXPECT_EQ(Input::inputString(), "猎");
}

// The mapping needs no input object. Two scancodes may share a key, as Escape and AC_BACK do, and
// one without an engine key gives None.
TEST(SdlInputKeys, ScancodesMapOntoTheEngineKeys) {
    struct Case {
        SDL_Scancode sc;
        KeyCode key;
    } cases[] = {
        {SDL_SCANCODE_A, KeyCode::A},           {SDL_SCANCODE_Z, KeyCode::Z},
        {SDL_SCANCODE_0, KeyCode::Alpha0},      {SDL_SCANCODE_1, KeyCode::Alpha1},
        {SDL_SCANCODE_9, KeyCode::Alpha9},      {SDL_SCANCODE_F1, KeyCode::F1},
        {SDL_SCANCODE_F12, KeyCode::F12},       {SDL_SCANCODE_SPACE, KeyCode::Space},
        {SDL_SCANCODE_ESCAPE, KeyCode::Escape}, {SDL_SCANCODE_AC_BACK, KeyCode::Escape},
        {SDL_SCANCODE_LEFT, KeyCode::LeftArrow}, {SDL_SCANCODE_KP_0, KeyCode::Keypad0},
        {SDL_SCANCODE_KP_9, KeyCode::Keypad9},  {SDL_SCANCODE_BACKSPACE, KeyCode::Backspace},
        {SDL_SCANCODE_RETURN, KeyCode::Return}, {SDL_SCANCODE_CAPSLOCK, KeyCode::None},
    };
    for (const Case& c : cases)
        EXPECT_EQ(eng::SdlInput::MapScancode(c.sc), c.key) << SDL_GetScancodeName(c.sc);
}

TEST(SdlInputPad, AVirtualGamepadSteersAndPresses) {
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER), 0) << SDL_GetError();
    int index = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
                                          SDL_CONTROLLER_BUTTON_MAX, 0);
    // Not every SDL build or machine can do this, so the test is skipped there, after giving back
    // the subsystem it started.
    if (index < 0 || !SDL_IsGameController(index)) {
        SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
        GTEST_SKIP() << "SDL cannot make a virtual gamepad here";
    }
    {
        // The inner block ends the input's life before the pad is detached and the subsystem shut
        // down below.
        eng::TestProcess proc;
        eng::SdlInput input;  // opens the pad that is already there
        proc.StepFrames(1);
        EXPECT_TRUE(input.gamepadConnected());
        EXPECT_TRUE(Input::gamepadConnected());
        SDL_Event e;
        std::memset(&e, 0, sizeof e);
        e.type = SDL_CONTROLLERAXISMOTION;
        // Controller events carry the instance id, not the device index that attaching returned;
        // the two need not be equal.
        e.caxis.which = SDL_JoystickGetDeviceInstanceID(index);
        e.caxis.axis = SDL_CONTROLLER_AXIS_LEFTY;
        // SDL's stick axis is negative upwards while the engine's move axis is positive upwards,
        // so this nearly full push must read as +1.
        e.caxis.value = -32767;  // pushed up
        input.Handle(e);
        std::memset(&e, 0, sizeof e);
        e.type = SDL_CONTROLLERBUTTONDOWN;
        e.cbutton.which = SDL_JoystickGetDeviceInstanceID(index);
        e.cbutton.button = SDL_CONTROLLER_BUTTON_A;
        input.Handle(e);
        proc.StepFrames(1);
        EXPECT_NEAR(Input::GetMoveAxis().y, 1.0f, 1e-3f);
        EXPECT_TRUE(Input::GetGamepadButtonDown(eng::GamepadButton::South));
        // a virtual pad has no motor; asking it to rumble does nothing harmful
        EXPECT_FALSE(input.HasVibrator());
        input.Vibrate(100);
    }
    SDL_JoystickDetachVirtual(index);
    SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

TEST(Vibrators, TheSilentOneRemembersAndBackendsTakeOver) {
    // The silent vibrator is one shared instance, so requests left by earlier tests are dropped
    // before the list is compared.
    eng::SilentVibrator::Instance().Clear();
    eng::Vibrator::Current().Vibrate(100);
    eng::Vibrator::Current().Vibrate();
    EXPECT_FALSE(eng::Vibrator::Current().HasVibrator());
    EXPECT_EQ(eng::SilentVibrator::Instance().requests(), (std::vector<int>{100, eng::Vibrator::kDefaultMilliseconds}));
    {
        eng::SdlInput input;
        eng::Vibrator::Install(&input);
        EXPECT_EQ(&eng::Vibrator::Current(), &input);
        EXPECT_FALSE(eng::Vibrator::Current().HasVibrator());  // no pad, no motor
    }
    // the input went away and took itself out
    EXPECT_EQ(&eng::Vibrator::Current(), &eng::SilentVibrator::Instance());
}

}  // namespace
