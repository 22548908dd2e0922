/*
 * Runs the damage and the lifetime of a robot's skill, and ties the sword model to its robot. Each
 * frame advances two clocks, one for the next damage pass and one for the end, when control
 * returns to the robot and the object is destroyed.
 */
#include "game/heroes/RobotSkill.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "game/battle/MonsterSystem.h"
#include "game/heroes/HitRules.h"
#include "game/heroes/Robot.h"
#include "game/monsters/BaseMonster.h"

void RobotSkill::SetWeaponReference(Robot* r, const WeaponReference* wr, const WeaponGradeReference* gr,
                                    const SkillReference* sr) {
    robot = r;
    weaponReference = wr;
    weaponGradeReference = gr;
    skillReference = sr;
}

int RobotSkill::Damage(const SkillReference& skill, int weaponID) {
    // the profile's own grade of the weapon, not the robot's one below it
    const int base = HitRules::BaseAttack(HitRules::CurrentRows(weaponID));
    // Dividing by 1000.0 keeps the fraction until the cast: 1500 thousandths of 33 is 49.5, dealt
    // as 49.
    return static_cast<int>(skill.AttackPercent / 1000.0 * base);
}

void RobotSkill::Update() {
    const float dt = eng::Time::deltaTime();
    time += dt;
    allTime += dt;
    if (!ended_ && (!weaponGradeReference || BasePlayer::Passed(allTime, static_cast<float>(weaponGradeReference->Special)))) {
        // Set first, so another Update before the object is gone cannot end the skill twice.
        ended_ = true;
        time = 0;
        if (Robot* r = robot.get()) {
            // Must come before JudgePlayerState, which returns while the skill counts as running.
            r->ReleaseSkillComplete();
            r->JudgePlayerState();
        }
        eng::Destroy(gameObject());
        return;
    }
    if (ended_ || !skillReference || !BasePlayer::Reached(time, static_cast<float>(skillReference->IntervalTime))) return;
    time = 0;
    DamagePass();
}

void RobotSkill::DamagePass() {
    const int damage = Damage(*skillReference, weaponReference ? weaponReference->ID : 0);
    const float radius = static_cast<float>(skillReference->Radius);
    const eng::Vector3 here = transform()->position();
    for (BaseMonster* m : MonsterSystem::Monsters) {
        // The edge is outside: at Radius 3, a monster exactly 3 away is spared.
        if (m->currentHp < 0 || eng::math::Distance(here, m->transform()->position()) >= radius) continue;
        MonsterSystem::OnSkillAttacked(m, robot.get(), damage, Define::BloodType::Normal);
    }
}

void RobotSword::SetWeaponReference(Robot* r, int grade) {
    robot = r;
    Sword::SetWeaponReference(grade);
}

bool RobotSword::Swinging() const {
    const Robot* r = robot.get();
    return r && r->isUseSwordAttack;
}
