// The battle's stick, driven as a player drives it: a finger in the lower part of the screen, the
// arrow keys and WASD, a gamepad stick; and let go when the window loses focus.
#include <cmath>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "game/data/PlayerSystem.h"
#include "game/heroes/Joystick.h"
#include "game/battle/BattleFixture.h"
#include "game/battle/TestFighters.h"

using namespace eng;

namespace {

constexpr Vector2 kPress{540, 500};  // inside the stick's area, the lower 62 % of the screen

class JoystickTest : public BattleTest {
protected:
    void SetUp() override {
        ASSERT_TRUE(EnterBattle("1"));
        stick = GameObject::Find("Canvas/Joystick")->GetComponent<Joystick>();
        ASSERT_NE(stick, nullptr);
        stick->OnValueChanged.Add(stick, [this](Vector2 v) { values.push_back(v); });
        runs = PlayerSystem::EventChangePlayerState.Add(stick, [this](Define::PlayerState s) {
            if (s == Define::PlayerState::Run) ++runRequests;
        });
        PlayerSystem::EventRefreshJudgePlayerState.Add(stick, [this] { ++judges; });
    }

    InputScript& Script() { return game.Process().Platform().Script(); }
    bool BaseShown() const { return stick->background->gameObject()->activeSelf(); }
    Vector2 Knob() const { return Vector2(stick->handle->localPosition()); }

    Joystick* stick = nullptr;
    std::vector<Vector2> values;
    HandlerId runs;
    int runRequests = 0;
    int judges = 0;
};

struct DragCase {
    const char* name;
    Vector2 offset;  // screen pixels from the press
    Vector2 value;
    float arrow;     // degrees about the screen axis
};

TEST_F(JoystickTest, TheKnobFollowsTheFingerWithinItsReachAndReportsEveryFrame) {
    const float d = 50 / std::sqrt(2.0f);
    const std::vector<DragCase> cases = {
        {"250 px right", {250, 0}, {1, 0}, 0},
        {"50 px up-right", {d, d}, {0.3536f, 0.3536f}, 45},
        {"straight up", {0, 80}, {0, 0.8f}, 90},
        {"straight down", {0, -300}, {0, -1}, -90},
        {"straight left", {-60, 0}, {-0.6f, 0}, -180},
    };
    for (const DragCase& c : cases) {
        SCOPED_TRACE(c.name);
        values.clear();
        Script().Down(0, kPress).Wait(2).Move(0, kPress + c.offset).Wait(3);
        game.Step(5);
        ASSERT_TRUE(stick->IsDraging());
        EXPECT_TRUE(BaseShown());
        EXPECT_NEAR(stick->background->position().x, kPress.x, 1e-3);  // the base came to the finger
        EXPECT_NEAR(stick->background->position().y, kPress.y, 1e-3);
        EXPECT_NEAR(Knob().x, c.value.x * 100, 0.01);
        EXPECT_NEAR(Knob().y, c.value.y * 100, 0.01);
        ASSERT_EQ(values.size(), 5u);  // one report a frame, also while the knob was still centred
        EXPECT_EQ(values[0], Vector2(0, 0));
        EXPECT_NEAR(values.back().x, c.value.x, 1e-3);
        EXPECT_NEAR(values.back().y, c.value.y, 1e-3);
        EXPECT_TRUE(stick->direction->gameObject()->activeSelf());
        const float z = stick->direction->localEulerAngles().z;
        EXPECT_NEAR(std::fmod(z - c.arrow + 540.0f, 360.0f) - 180.0f, 0, 0.01) << z;

        Script().Up(0, kPress + c.offset);
        game.Step(2);
        EXPECT_FALSE(stick->IsDraging());
        EXPECT_FALSE(BaseShown());
        EXPECT_FALSE(stick->direction->gameObject()->activeSelf());
        EXPECT_EQ(Knob(), Vector2(0, 0));
        EXPECT_EQ(values.size(), 5u) << "no report once the finger is up";
    }
}

TEST_F(JoystickTest, ASecondFingerChangesNothing) {
    Script().Down(0, kPress).Wait(2).Move(0, kPress + Vector2{0, 40}).Wait(2);
    game.Step(4);
    const Vector3 base = stick->background->position();
    Script().Down(1, {200, 300}).Wait(2).Move(1, {260, 300}).Wait(2).Up(1, {260, 300}).Wait(2);
    game.Step(6);
    EXPECT_EQ(stick->fingerId, 0);
    EXPECT_EQ(stick->background->position(), base);
    EXPECT_NEAR(stick->joystickValue.y, 0.4f, 1e-3);
    EXPECT_TRUE(BaseShown());
    Script().Up(0, kPress + Vector2{0, 40});
    game.Step(2);
    EXPECT_FALSE(stick->IsDraging());
}

TEST_F(JoystickTest, PressAndReleaseStartAndEndTheRunOnlyOnceTheBattleHasStarted) {
    TestRunner* runner = TestRunner::Make(60);  // its spawn takes a second
    game.Hold(kPress, 10);
    EXPECT_EQ(runRequests, 0);
    EXPECT_EQ(judges, 0);
    EXPECT_FALSE(PlayerSystem::IsChangeRun);
    EXPECT_FALSE(BaseShown());

    game.Step(60);
    ASSERT_TRUE(PlayerSystem::IsStartBattle);
    Script().Down(0, kPress).Wait(3);
    game.Step(3);
    EXPECT_EQ(runRequests, 1);
    EXPECT_TRUE(PlayerSystem::IsChangeRun);
    Script().Up(0, kPress);
    game.Step(2);
    EXPECT_EQ(judges, 1);
    EXPECT_FALSE(PlayerSystem::IsChangeRun);
    (void)runner;
}

TEST_F(JoystickTest, KeysAndThePadHoldTheStickTheWayAFingerDoes) {
    TestRunner* runner = TestRunner::Make(0);
    game.Step(1);
    const Vector3 start = runner->transform()->position();

    game.HoldKey(KeyCode::UpArrow, 60);
    EXPECT_NEAR(runner->transform()->position().z - start.z, 6.0, 0.1);  // a second at the hero's 6 units a second
    EXPECT_NEAR(runner->transform()->position().x, start.x, 1e-4);
    const Vector3 rig = GameObject::Find("Camera")->transform()->position();
    EXPECT_NEAR(rig.z, runner->transform()->position().z - 14, 1e-4);  // the rig follows 14 behind
    EXPECT_NEAR(rig.y, runner->transform()->position().y + 6, 1e-4);
    EXPECT_EQ(runRequests, 1);
    EXPECT_EQ(judges, 1);
    EXPECT_FALSE(stick->IsDraging());

    const Vector3 before = runner->transform()->position();
    PushStick(1, 0, 30);
    EXPECT_NEAR(runner->transform()->position().x - before.x, 3.0, 0.1);
    EXPECT_EQ(runRequests, 2);
    EXPECT_EQ(judges, 2);

    // a finger cannot take the stick while a key holds it
    Script().Key(KeyCode::D, true).Wait(2).Down(0, kPress).Wait(2).Up(0, kPress).Wait(2).Key(KeyCode::D, false).Wait(2);
    game.Step(8);
    EXPECT_EQ(runRequests, 3);
    EXPECT_EQ(judges, 3);
}

TEST_F(JoystickTest, LosingTheFocusOrTheStickLetsGo) {
    TestRunner::Make(0);
    game.Step(1);

    // a finger that the window no longer hears
    Script().Down(0, kPress).Wait(2).Move(0, kPress + Vector2{0, 100});
    game.Step(3);
    ASSERT_TRUE(stick->IsDraging());
    SetFocus(false);
    game.Step(1);
    EXPECT_FALSE(stick->IsDraging());
    EXPECT_FALSE(BaseShown());
    EXPECT_EQ(judges, 1);
    const size_t reports = values.size();
    Script().Move(0, kPress + Vector2{0, 50}).Wait(2).Up(0, kPress);
    game.Step(3);
    EXPECT_EQ(values.size(), reports) << "the lost finger steers no more";

    // a key still down when the focus goes counts again only once it has come up
    SetFocus(true);
    Script().Key(KeyCode::W, true).Wait(3);
    game.Step(3);
    ASSERT_TRUE(stick->IsDraging());
    SetFocus(false);
    game.Step(5);
    EXPECT_FALSE(stick->IsDraging());
    EXPECT_EQ(judges, 2);
    SetFocus(true);
    Script().Key(KeyCode::W, false).Wait(1).Key(KeyCode::W, true).Wait(2);
    game.Step(3);
    EXPECT_TRUE(stick->IsDraging());
    Script().Key(KeyCode::W, false);
    game.Step(2);

    // a stick switched off while held
    Script().Down(0, kPress).Wait(2);
    game.Step(2);
    ASSERT_TRUE(stick->IsDraging());
    stick->gameObject()->SetActive(false);  // a screen over the battle hides it
    EXPECT_FALSE(stick->IsDraging());
    stick->gameObject()->SetActive(true);
    Script().Up(0, kPress);
    game.Step(2);
    EXPECT_FALSE(stick->IsDraging());
}

}  // namespace
