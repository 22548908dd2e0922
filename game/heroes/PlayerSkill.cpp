/*
 * Runs a released skill as an object that damages the monsters around it at intervals until its
 * time is up. SetWeaponReference supplies the hero and the table rows, which Update and DamagePass
 * then read. Hits go out through MonsterSystem, and the end is announced through PlayerSystem
 * before the object is destroyed.
 */
#include "game/heroes/PlayerSkill.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/math/Math.h"
#include "game/audio/AudioManager.h"
#include "game/battle/MonsterSystem.h"
#include "game/data/PlayerSystem.h"
#include "game/heroes/BasePlayer.h"
#include "game/heroes/HitRules.h"
#include "game/monsters/BaseMonster.h"

void PlayerSkill::SetWeaponReference(BasePlayer* p, const WeaponReference* wr, const WeaponGradeReference* gr,
                                     const SkillReference* sr) {
    player = p;
    weaponReference = wr;
    weaponGradeReference = gr;
    skillReference = sr;
}

void PlayerSkill::Update() {
    const float dt = eng::Time::deltaTime();
    time += dt;
    allTime += dt;
    // Without a grade row there is no lifetime to read, so the skill ends on its first update;
    // `ended_` keeps the end from being announced twice.
    if (!ended_ && (!weaponGradeReference || BasePlayer::Passed(allTime, static_cast<float>(weaponGradeReference->Special)))) {
        ended_ = true;
        PlayerSystem::OnRefreshReleaseSkillComplete();
        PlayerSystem::OnRefreshJudgePlayerState();
        gameObject()->SetActive(false);
        eng::Destroy(gameObject());
        // the rest of this frame's work still runs, as it did when the skill was whole
    }
    if (!skillReference || !BasePlayer::Reached(time, static_cast<float>(skillReference->IntervalTime))) return;
    // Starting again from zero drops any overshoot, so a long frame gives one pass, not several.
    time = 0;
    DamagePass();
}

void PlayerSkill::DamagePass() {
    const int weaponID = weaponReference ? weaponReference->ID : 0;
    const HitRules::Rows rows = HitRules::CurrentRows(weaponID);
    const int f = HitRules::BaseAttack(rows) + HitRules::AttackBuffPoints();
    // AttackPercent counts in thousandths: 1500 with an attack of 40 gives 60.
    const int damage = eng::math::RoundToInt(skillReference->AttackPercent / 1000.0 * f);
    const eng::Vector3 here = transform()->position();
    for (BaseMonster* m : MonsterSystem::Monsters) {
        const float d = eng::math::Distance(here, m->transform()->position());
        float radius = static_cast<float>(skillReference->Radius);
        if (m->monsterReference && m->monsterReference->MonsterType == Define::MonsterType::Dinosaur) {
            // the big dinosaur's reach is its own body's, plus the grade's range
            const auto* body = m->gameObject()->GetComponent<eng::SphereCollider>();
            const float own = body ? body->radius * m->transform()->localScale().x : 0.0f;
            // The scaled body radius loses its fraction before the range is added: 1.5 at scale 3
            // is 4.5, cut to 4, and a Range of 2 makes 6.
            radius = static_cast<float>(static_cast<int>(own)) + (rows.grade ? static_cast<float>(rows.grade->Range) : 0.0f);
        }
        // A monster exactly at the radius is not hit.
        if (d >= radius || m->currentHp < 0) continue;
        MonsterSystem::OnSkillAttacked(m, player.get(), damage, Define::BloodType::Normal);
        AudioManager::GetInstance()->SoundPlay(Define::Audio::PlayerSwordHit, false);
    }
}
