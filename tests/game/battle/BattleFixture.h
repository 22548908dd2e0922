#pragma once
#include <functional>
#include <string>

#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/input/KeyCode.h"
#include "game/ScenarioFixture.h"

/// A scenario in a battle scene (the scenario's start-up is the lobby's, so the battle proceeds at
/// once). Adds the input a battle needs beyond taps and drags: a gamepad stick and the window's focus.
class BattleTest : public ScenarioTest {
protected:
    using ScenarioTest::ScenarioTest;

    /// Enters `scene` and steps its first frame, which builds the battle; frames count from there.
    bool EnterBattle(const std::string& scene) {
        if (!game.LoadScene(scene)) return false;
        game.Step(1);
        setUpFrame_ = eng::Time::frameCount();
        return true;
    }
    /// Frames since the set-up frame (which is 0).
    int Frame() const { return static_cast<int>(eng::Time::frameCount() - setUpFrame_); }

    /// Steps until `done` holds (checked after each frame) or `limit` frames have passed; true when it held.
    bool StepUntil(const std::function<bool()>& done, int limit) {
        for (int i = 0; i < limit; ++i) {
            game.Step(1);
            if (done()) return true;
        }
        return false;
    }

    /// The gamepad's left stick at (x, y) (y up) for `frames` frames, then back at the centre.
    void PushStick(float x, float y, int frames) {
        auto& script = game.Process().Platform().Script();
        script.Axis(eng::GamepadAxis::LeftX, x).Axis(eng::GamepadAxis::LeftY, y).Wait(frames);
        script.Axis(eng::GamepadAxis::LeftX, 0).Axis(eng::GamepadAxis::LeftY, 0);
        game.Step(frames + 1);
    }
    /// The window loses (or regains) the focus at the start of the next frame.
    void SetFocus(bool focused) {
        game.Process().Platform().Script().Do([focused] { eng::Runtime::Get().SetApplicationFocus(focused); });
    }

private:
    int64_t setUpFrame_ = 0;
};
