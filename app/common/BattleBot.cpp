#include "app/common/BattleBot.h"

#include "app/common/Scenario.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Screen.h"
#include "game/battle/MonsterSystem.h"
#include "game/data/PlayerSystem.h"
#include "game/heroes/Player.h"
#include "game/monsters/BaseMonster.h"
#include "platform/headless/InputScript.h"

namespace app {

namespace {
constexpr int kFinger = 0;
/// Screen pixels of a full push of the stick (its reach is 100).
constexpr float kPush = 100;
}  // namespace

void BattleBot::Tick() {
    if (tapCooldown_ > 0) --tapCooldown_;
    Player* hero = Player::Instance;
    if (!hero || !PlayerSystem::IsStartBattle || PlayerSystem::IsGameOver || hero->isDead || hero->isDown) {
        Lift();
        return;
    }
    if (UseSkill()) return;
    // a skill that is running is left alone: a push during the volley would cut it short
    if (!hero->isReleaseSkillComplete || hero->playerState == Define::PlayerState::BowSkill) {
        Lift();
        return;
    }
    const eng::Vector3 at = hero->transform()->position();
    BaseMonster* nearest = MonsterSystem::GetMinRangeMonster(at);
    if (!nearest) {
        Lift();
        return;
    }
    const eng::Vector3 to = nearest->transform()->position() - at;
    const eng::Vector2 flat{to.x, to.z};
    const float distance = glm::length(flat);
    if (distance <= hero->range * Reach || distance < 1e-3f) {
        Lift();
        return;
    }
    Steer(flat / distance);
}

bool BattleBot::UseSkill() {
    Player* hero = Player::Instance;
    const int power = hero->playerReference ? hero->playerReference->Power : 0;
    if (power <= 0 || hero->currentPower < static_cast<float>(power) || !hero->isReleaseSkillComplete ||
        hero->isPlayDown || tapCooldown_ > 0)
        return false;
    // a skill spent on a monster the next blow fells is wasted: keep it for a fresh one or a boss
    BaseMonster* aim = MonsterSystem::GetMinRangeMonster(hero->transform()->position());
    if (!aim || !aim->IsBoss()) return false;
    if (eng::math::Distance(aim->transform()->position(), hero->transform()->position()) > hero->range) return false;
    // one finger at a time: the stick lets go first
    if (holding_) {
        Lift();
        return true;
    }
    eng::Vector2 button;
    eng::GameObject* panelButton = eng::GameObject::Find(SkillButton);
    if (panelButton && ScreenPointOfUi(SkillButton, button)) {
        script_.Tap(kFinger, button);
    } else {
        PlayerSystem::OnRefreshReleaseSkill();  // what the skill button raises
    }
    ++skillPresses_;
    tapCooldown_ = 3;
    return true;
}

void BattleBot::Steer(const eng::Vector2& direction) {
    if (!holding_) {
        // in the middle of the stick's area, the lower part of the screen
        base_ = {static_cast<float>(eng::Screen::width()) * 0.5f, static_cast<float>(eng::Screen::height()) * 0.25f};
        finger_ = base_;
        script_.Down(kFinger, base_);
        holding_ = true;
        return;
    }
    const eng::Vector2 next = base_ + direction * kPush;
    if (glm::length(next - finger_) < 0.5f) return;
    finger_ = next;
    script_.Move(kFinger, finger_);
}

void BattleBot::Lift() {
    if (!holding_) return;
    script_.Up(kFinger, finger_);
    holding_ = false;
}

}  // namespace app
