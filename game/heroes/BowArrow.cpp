/*
 * Flies pooled arrows in two forms and turns their first living contact into damage. An aimed
 * arrow is steered by Update toward a target whose position it reads again each frame; a volley
 * arrow is carried by a tween started in Init, and Update only turns it. Both meet in
 * OnCollisionEnter, which works out the damage, reports it to MonsterSystem and, for an aimed
 * arrow, gives the shooter power. isBowAttack picks the form, isAttack limits a flight to one hit,
 * and Restore hands the arrow back to the pool.
 */
#include "game/heroes/BowArrow.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/tween/Tween.h"
#include "game/audio/AudioManager.h"
#include "game/battle/MonsterSystem.h"
#include "game/data/GlobalConfig.h"
#include "game/data/PlayerSystem.h"
#include "game/heroes/BasePlayer.h"
#include "game/heroes/HitRules.h"
#include "game/monsters/BaseMonster.h"
#include "game/services/SDKManager.h"

namespace {
/// Where a spent arrow waits for its pool, far from the field.
constexpr eng::Vector3 kParked{200, 200, 200};
constexpr float kLifeSeconds = 2.0f;
}  // namespace

void BowArrow::Still() {
    if (!rigid) rigid = GetComponent<eng::Rigidbody>();
    if (eng::Rigidbody* body = rigid.get()) {
        body->velocity = {0, 0, 0};
        body->angularVelocity = {0, 0, 0};
    }
}

void BowArrow::Park() {
    Still();
    transform()->SetPosition(kParked);
    Restore = true;
}

// The arrow must already stand at its launch point, because startPosition is read from the
// transform here. The flags are all rewritten, since a reused arrow still carries those of its
// last flight, possibly of the other form.
void BowArrow::Init(BasePlayer* shooter, eng::Transform* aim, const PlayerReference* pr, const WeaponReference* wr,
                    bool bowAttack) {
    player = shooter;
    target = aim;
    playerReference = pr;
    weaponReference = wr;
    skillReference = nullptr;
    isBowAttack = bowAttack;
    const WeaponGradeReference* grade =
        wr ? GlobalConfig::GetWeaponGradeReference(wr->ID, PlayerSystem::GetWeaponGrade(wr->ID)) : nullptr;
    // Without a weapon record or grade the speed is 0: the arrow turns to its target but does not
    // advance, and the lifetime limit ends it.
    bulletSpeed = grade ? static_cast<float>(grade->BulletSpeed) : 0.0f;
    startPosition = transform()->position();
    targetPosition = aim ? aim->position() : startPosition;
    isMove = true;
    time = 0;
    Still();
    isAttack = false;
    isShooting = false;
    isCanRestore = true;
    isSkill = false;
    Restore = false;
}

void BowArrow::Init(BasePlayer* shooter, const eng::Vector3& rightHand, const eng::Vector3& position, float speed,
                    const PlayerReference* pr, const WeaponReference* wr, const SkillReference* sr, bool bowAttack) {
    player = shooter;
    target.Reset();
    playerReference = pr;
    weaponReference = wr;
    skillReference = sr;
    isBowAttack = bowAttack;
    bulletSpeed = speed;  // kept; the volley's flight takes one second whatever the distance
    isMove = true;
    time = 0;
    startPosition = rightHand;
    targetPosition = position;
    Still();
    isAttack = false;
    isShooting = false;
    isCanRestore = false;
    isSkill = true;
    Restore = false;
    // Drops any move still running on this transform, so an old one cannot drag the arrow
    // elsewhere or raise Restore early.
    eng::DOTween::Kill(transform());
    // The flight starts here, and its end raises Restore whether or not the arrow hit. SetShooting
    // does not start it; it only lets Update turn the arrow toward its end point.
    eng::DOMove(transform(), targetPosition, 1.0f).SetEase(eng::Ease::Linear).OnComplete([this] { Restore = true; });
}

void BowArrow::SetShooting() { isShooting = true; }

void BowArrow::Update() {
    const float dt = eng::Time::deltaTime();
    time += dt;
    if (time > kLifeSeconds) Park();  // again every frame until the pool has it back
    if (!isMove) return;
    eng::Transform* t = transform();
    if (!isBowAttack) {
        if (isShooting) t->LookAt(targetPosition);  // the tween carries it
        return;
    }
    // Homing: it turns to its target every frame, nose up by up to 10 degrees; both distances are
    // from where it set off, so it keeps flying until it hits or its two seconds are up.
    if (eng::Transform* aim = target.get()) targetPosition = aim->position();
    const float fromStart = eng::math::Distance(startPosition, targetPosition);
    t->LookAt(targetPosition);
    // Negative pitch lifts the nose: a target 1 unit from the start gives 0.1 * -45 = -4.5
    // degrees, and from about 2.2 units on the clamp holds it at -10.
    t->Rotate({eng::math::Clamp(std::min(1.0f, fromStart / 10.0f) * -45.0f, -10.0f, 10.0f), 0, 0});
    t->Translate({0, 0, std::min(bulletSpeed * dt, fromStart)});
    // A target within half a unit of the launch point ends the steering after this step; the clock
    // above still runs and parks the arrow.
    if (fromStart < 0.5f) isMove = false;
}

void BowArrow::OnCollisionEnter(const eng::Collision& c) {
    if (isAttack || (c.layer != Define::Layer::Monster && c.layer != Define::Layer::Boss)) return;
    BaseMonster* monster = c.gameObject ? c.gameObject->GetComponentInParent<BaseMonster>() : nullptr;
    // a boss lies where it fell, body and all: the arrow flies on through it to the living
    if (!monster || monster->currentHp <= 0) return;
    // Set only past the living check, so touching a corpse does not use up the arrow's one hit.
    isAttack = true;
    const bool byHero = playerReference && playerReference->PlayerType == Define::PlayerType::Player;
    if (byHero) {
        AudioManager::GetInstance()->SoundPlay(Define::Audio::PlayerBowArrowHit, false);
        SDKManager::GetInstance()->VibrateOnce(Define::VibrateOnceTime);
    }
    // off its path at once (a volley arrow's tween puts it back on it next frame)
    transform()->SetPosition({0, 0, 0});
    transform()->SetRotation({1, 0, 0, 0});
    Still();

    const int weaponID = weaponReference ? weaponReference->ID : 0;
    // Looked up at the moment of impact, whereas an aimed arrow's bulletSpeed was fixed at launch.
    const HitRules::Rows rows = HitRules::CurrentRows(weaponID);
    const int base = HitRules::BaseAttack(rows);
    const int attack = base + HitRules::AttackBuffShare(base);
    int damage = attack;
    Define::BloodType bloodType = Define::BloodType::Normal;
    if (isBowAttack) {
        // Only aimed arrows can be critical: the buff, level and grade chances go into one test
        // with the roll, and a pass turns 50 into 100.
        const int roll = HitRules::DrawRoll();
        const float buffCritical = player ? player->BuffCritical : 0.0f;
        if (HitRules::IsCritical(buffCritical, rows.level ? rows.level->CritRate : 0,
                                 rows.grade ? rows.grade->CritRate : 0, roll)) {
            damage *= 2;
            bloodType = Define::BloodType::Crit;
        }
    } else {
        // AttackPercent counts thousandths: 1500 on an attack of 40 gives 1.5 * 40 = 60. Without a
        // skill record the factor is 0, and so is the damage.
        const double percent = skillReference ? skillReference->AttackPercent / 1000.0 : 0.0;
        damage = eng::math::RoundToInt(attack * percent);
    }
    MonsterSystem::OnAttacked(monster, player.get(), damage, c.point, bloodType);

    // Volley hits give no power. With AddPower 20 an aimed hit gives the hero 20 and a robot 2.
    if (isBowAttack && rows.grade && playerReference) {
        const float addPower = static_cast<float>(rows.grade->AddPower);
        if (playerReference->PlayerType == Define::PlayerType::Player)
            PlayerSystem::OnRefreshAddPower(player.get(), addPower);
        else if (playerReference->PlayerType == Define::PlayerType::Robot)
            PlayerSystem::OnRefreshAddPower(player.get(), addPower * 0.1f);
    }
    if (isCanRestore) Park();  // an aimed arrow is spent; a volley arrow flies on, harmless
}

BowArrow* BowArrowFactroy::CreateBowArrow(BasePlayer* player, eng::Transform* target, const eng::Vector3& position,
                                          const PlayerReference* playerReference,
                                          const WeaponReference* weaponReference) {
    return Spawn(
        [&](BowArrow& a) {
            // Position comes before Init, which copies it as the launch point.
            a.transform()->SetPosition(position);
            a.transform()->SetLocalScale({1.5f, 1.5f, 1.5f});
            a.Init(player, target, playerReference, weaponReference, true);
        },
        InitOrder::BeforeActivate);
}

BowArrow* BowArrowFactroy::CreateBowArrow(BasePlayer* player, const eng::Vector3& rightHand,
                                          const eng::Vector3& position, float bulletSpeed, float /*angle*/,
                                          float middleAngle, const PlayerReference* playerReference,
                                          const WeaponReference* weaponReference,
                                          const SkillReference* skillReference) {
    return Spawn(
        [&](BowArrow& a) {
            // The tween started by Init sets off from wherever the transform stands, so the arrow
            // is moved to the hand first.
            a.transform()->SetPosition(rightHand);
            a.transform()->SetLocalScale({1.5f, 1.5f, 1.5f});
            // A starting heading only: once the arrow is released, the LookAt in Update replaces
            // it.
            a.transform()->SetLocalEulerAngles({0, middleAngle, 0});
            a.Init(player, rightHand, position, bulletSpeed, playerReference, weaponReference, skillReference, false);
        },
        InitOrder::BeforeActivate);
}
