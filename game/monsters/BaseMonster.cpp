#include "game/monsters/BaseMonster.h"

#include <algorithm>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tween.h"
#include "game/battle/MonsterSystem.h"
#include "game/data/PlayerSystem.h"
#include "game/heroes/BasePlayer.h"
#include "game/heroes/Bleed.h"
#include "game/heroes/Blood.h"
#include "game/monsters/RefreshMonster.h"

// What every kind does until its own behaviour arrives with the monsters: it appears, takes hits,
// shows them, and dies.

void BaseMonster::OnAwake() {
    blood = transform()->Find("Blood");
    animator = GetComponent<eng::Animator>();
}

void BaseMonster::OnRegEvent() {
    MonsterSystem::EventAttacked.Add(this, &BaseMonster::MonsterSystem_EventAttacked);
    MonsterSystem::EventSkillAttacked.Add(this, &BaseMonster::MonsterSystem_EventSkillAttacked);
}

void BaseMonster::OnUnregEvent() {
    MonsterSystem::EventAttacked.Remove(this, &BaseMonster::MonsterSystem_EventAttacked);
    MonsterSystem::EventSkillAttacked.Remove(this, &BaseMonster::MonsterSystem_EventSkillAttacked);
}

void BaseMonster::InitCommon(const MonsterReference* reference) {
    monsterReference = reference;
    currentHp = hp = reference ? reference->Hp : 0;
    if (reference) {
        gameObject()->SetName(reference->Model + std::to_string(reference->ID));
        transform()->SetPosition({static_cast<float>(reference->X), 0, static_cast<float>(reference->Z)});
    }
    if (RefreshMonsterFactory::Instance) RefreshMonsterFactory::Instance->CreateRefreshMonster(transform()->position());
    monsterState = Define::MonsterState::Idle;
    isStartGame = true;
    isPlayedDead = false;
    Restore = false;
}

void BaseMonster::TakeHit(BasePlayer* attacker, int attack, const eng::Vector3& bleedAt, Define::BloodType bloodType) {
    player = attacker;
    currentHp = std::max(0, currentHp - attack);
    const bool byHero = attacker && attacker->playerReference && attacker->playerReference->PlayerType == Define::PlayerType::Player;
    if (byHero) {
        if (BloodFactory::Instance) BloodFactory::Instance->CreateBlood(blood.get(), attack, bloodType);
        PlayerSystem::OnPullCamera();
    }
    if (BleedFactory::Instance) BleedFactory::Instance->CreateBleed(bleedAt);
    if (IsBoss()) RefreshBossHp();
    if (!IsBoss() && byHero && currentHp <= 0) PlayerSystem::SetDailyMission(Define::DailyMissionType::Kill5Monsters);
}

void BaseMonster::MonsterSystem_EventAttacked(BaseMonster* monster, BasePlayer* attacker, int attack,
                                              eng::Vector3 position, Define::BloodType bloodType) {
    if (monster != this) return;
    TakeHit(attacker, attack, position, bloodType);
}

void BaseMonster::MonsterSystem_EventSkillAttacked(BaseMonster* monster, BasePlayer* attacker, int attack,
                                                   Define::BloodType bloodType) {
    if (monster != this) return;
    TakeHit(attacker, attack, transform()->position() + eng::Vector3{0, 3, 0}, bloodType);
}

void BaseMonster::RefreshBossHp() {
    MonsterSystem::OnRefreshBossHp(monsterReference, static_cast<float>(currentHp), hp);
}

void BaseMonster::FixedUpdate() {
    if (!isStartGame) return;
    time += eng::Time::fixedDeltaTime();
    if (currentHp <= 0 && !isPlayedDead) PlayDead();
}

void BaseMonster::PlayDead() {
    isPlayedDead = true;
    monsterState = Define::MonsterState::Death;
    MonsterSystem::BossDeadPosition = transform()->position();
    MonsterSystem::Monsters.Remove(this);
    if (!IsBoss()) {
        Invoke("Transparent", 0.5f);
        Invoke("Disappear", 1.0f);
    }
}

void BaseMonster::Transparent() {}

void BaseMonster::Disappear() {
    const eng::Vector3 p = transform()->position();
    eng::DOMove(transform(), {p.x, -2.5f, p.z}, 1.0f).OnComplete([this] { Restore = true; });
}
