#pragma once
// A battle with the real hunter in it. The hero acts only on what a player and the monsters send
// it: the joystick (keys or a finger), the skill button's event, the monsters' hits through the
// hub. Monsters for a test are placed where it needs them, through their factory, as a wave would
// put them on the field; while any stands, the wave clock waits.
#include <deque>
#include <functional>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/KeyCode.h"
#include "game/battle/BattleFixture.h"
#include "game/battle/MonsterSystem.h"
#include "game/data/GlobalConfig.h"
#include "game/data/PlayerSystem.h"
#include "game/heroes/Player.h"
#include "game/monsters/BaseMonster.h"
#include "game/monsters/Dinosaur.h"

/// Keeps a test's stand-in monster on the spot it was placed: a small monster is pushed 2 units by
/// every hit of the hero, and these tests measure the hero against a target that stays put.
struct StandStill : eng::Component {
    float x = 0, z = 0;
    void LateUpdate() override {
        const eng::Vector3 p = transform()->position();
        transform()->SetPosition({x, p.y, z});
    }
};

class HeroTest : public BattleTest {
protected:
    using BattleTest::BattleTest;

    struct Setup {
        int weapon = 1;
        bool robots = false;
    };

    /// Stage 1 on a profile holding `weapon`, with the robots off unless asked for; steps until
    /// the spawn clip has ended and the hero stands idle.
    bool EnterHeroBattle(Setup s) {
        if (s.weapon != PlayerSystem::WeaponID) {
            PlayerSystem::SetWeapon(s.weapon, true);
            PlayerSystem::SetWeaponID(s.weapon);
        }
        PlayerSystem::SetIsPlayerConfig(!s.robots);
        PlayerSystem::SetIsRobotConfig(!s.robots);
        if (!EnterBattle("1")) return false;
        // the spawn clip ends (which starts the battle, the first time in a run) and hands over to Idle
        return StepUntil([] { return PlayerSystem::IsStartBattle && Player::Instance &&
                                     Player::Instance->animator->GetCurrentStateName() == "Idle"; },
                         120);
    }
    bool EnterHeroBattle() { return EnterHeroBattle(Setup{}); }

    Player& Hero() const { return *Player::Instance; }
    eng::Vector3 HeroAt() const { return Player::Instance->transform()->position(); }
    std::string AnimState() const { return Player::Instance->animator->GetCurrentStateName(); }

    /// A raptor with `hp` hit points standing at (x, 0, z), listed among the live monsters.
    BaseMonster* PlaceMonster(float x, float z, int hp = 100000, bool boss = false) {
        const MonsterReference* like = GlobalConfig::GetMonsterReference(boss ? 101 : 110);
        MonsterReference& row = rows_.emplace_back(*like);
        row.ID = 9000 + static_cast<int>(rows_.size());
        row.X = x;
        row.Z = z;
        row.Hp = hp;
        BaseMonster* m = boss ? static_cast<BaseMonster*>(DinosaurFactory::Instance->CreateDinosaur(&row))
                              : SmallDinosaurFactory::Instance->CreateSmallDinosaur(&row);
        m->transform()->SetLocalEulerAngles({0, 180, 0});
        StandStill* pin = m->GetComponent<StandStill>();
        if (!pin) pin = m->gameObject()->AddComponent<StandStill>();
        pin->x = x;
        pin->z = z;
        MonsterSystem::Monsters.Add(m);
        return m;
    }
    /// A monster at `distance` from the hero, `degrees` off its facing (positive to its right).
    BaseMonster* PlaceMonsterAround(float distance, float degrees, int hp = 100000) {
        const float a = (Hero().Heading() + degrees) * eng::math::Deg2Rad;
        const eng::Vector3 p = HeroAt() + eng::Vector3{std::sin(a), 0, std::cos(a)} * distance;
        return PlaceMonster(p.x, p.z, hp);
    }

    /// A monster skill row the monsters hit with: a raptor's bite (stays up) or pounce (knocks down).
    static const SkillReference* Bite() { return GlobalConfig::GetSkillReference(12071); }
    static const SkillReference* Pounce() { return GlobalConfig::GetSkillReference(12061); }
    /// A monster's blow on the hero, as the monsters deliver it.
    void HitHero(const SkillReference* skill, int attack) { PlayerSystem::OnPlayerAttacked(&Hero(), skill, attack); }
    void ChargeHero(const SkillReference* skill, int attack) { PlayerSystem::OnPlayerStriked(&Hero(), skill, attack); }

    /// Takes a buff as the buff screen's card does: its record joins the chosen buffs and the hero
    /// recomputes its buff values.
    void TakeBuff(int buffID) {
        PlayerSystem::SelectBuffItems.push_back(GlobalConfig::GetBuffReference(buffID));
        PlayerSystem::OnBuffTakeEffect();
    }

    /// The skill button's press (the battle HUD raises this event).
    void PressSkill() { PlayerSystem::OnRefreshReleaseSkill(); }

    /// Steps until the hero's animator plays `state`; false after `limit` frames.
    bool StepUntilState(const std::string& state, int limit) {
        return StepUntil([&] { return AnimState() == state; }, limit);
    }

private:
    std::deque<MonsterReference> rows_;
};
