#pragma once
#include "engine/math/Math.h"

namespace eng {
class InputScript;
}

namespace app {

/// Plays the hero the way a simple player does, through the screen only: it puts a finger on the
/// joystick and steers toward the nearest monster until that one is in reach, lifts the finger
/// (the hero then attacks on its own), and presses the skill button when the power is full.
/// It reads the field to decide, as a player looks at the screen, and writes nothing.
///
/// Until the battle HUD is there, the press goes through the event the skill button raises
/// (PlayerSystem::OnRefreshReleaseSkill); with a "Canvas/GamePanel/PowerButton" on the screen it
/// taps that button.
class BattleBot {
public:
    explicit BattleBot(eng::InputScript& script) : script_(script) {}

    /// Decides this frame's input; call it once before each frame is stepped.
    void Tick();

    /// Skill presses so far.
    int skillPresses() const { return skillPresses_; }

    static constexpr const char* SkillButton = "Canvas/GamePanel/PowerButton";
    /// The share of the weapon's range within which the bot lets the hero fight.
    static constexpr float Reach = 0.9f;

private:
    void Steer(const eng::Vector2& direction);
    void Lift();
    /// True when it pressed (or is about to press) the skill button this frame.
    bool UseSkill();

    eng::InputScript& script_;
    bool holding_ = false;
    eng::Vector2 base_{0, 0};
    eng::Vector2 finger_{0, 0};
    int tapCooldown_ = 0;
    int skillPresses_ = 0;
};

}  // namespace app
