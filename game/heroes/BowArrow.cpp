#include "game/heroes/BowArrow.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "game/heroes/BasePlayer.h"

void BowArrow::Init(BasePlayer* shooter, eng::Transform* aim, const PlayerReference* pr, const WeaponReference* wr,
                    bool bowAttack) {
    player = shooter;
    target = aim;
    playerReference = pr;
    weaponReference = wr;
    isBowAttack = bowAttack;
    startPosition = transform()->position();
    isMove = true;
    time = 0;
    isAttack = false;
    isCanRestore = true;
    isSkill = false;
    Restore = false;
}

void BowArrow::Init(BasePlayer* shooter, const eng::Vector3& rightHand, const eng::Vector3& position, float speed,
                    const PlayerReference* pr, const WeaponReference* wr, const SkillReference* sr, bool bowAttack) {
    player = shooter;
    playerReference = pr;
    weaponReference = wr;
    skillReference = sr;
    isBowAttack = bowAttack;
    bulletSpeed = speed;
    isMove = true;
    time = 0;
    startPosition = rightHand;
    targetPosition = position;
    isAttack = false;
    isShooting = false;
    isCanRestore = false;
    isSkill = true;
    Restore = false;
}

void BowArrow::SetShooting() { isShooting = true; }

void BowArrow::Update() {
    // until the arrow flies, it goes back after its two seconds
    time += eng::Time::deltaTime();
    if (time > 2.0f) Restore = true;
}

BowArrow* BowArrowFactroy::CreateBowArrow(BasePlayer* player, eng::Transform* target, const eng::Vector3& position,
                                          const PlayerReference* playerReference,
                                          const WeaponReference* weaponReference) {
    return Spawn(
        [&](BowArrow& a) {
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
            a.transform()->SetPosition(rightHand);
            a.transform()->SetLocalScale({1.5f, 1.5f, 1.5f});
            a.transform()->SetLocalEulerAngles({0, middleAngle, 0});
            a.Init(player, rightHand, position, bulletSpeed, playerReference, weaponReference, skillReference, false);
        },
        InitOrder::BeforeActivate);
}
