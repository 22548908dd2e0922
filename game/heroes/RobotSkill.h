#pragma once
#include "engine/core/Ref.h"
#include "game/data/ConfigRecords.h"
#include "game/heroes/BaseSkill.h"
#include "game/heroes/Sword.h"

class Robot;

/// The effect object of a robot's special skill (the whirlwind and the arrow rain alike): while it
/// lives it damages every monster within the skill's radius at the skill's interval, and after the
/// grade's Special seconds it ends the robot's skill and goes.
class RobotSkill : public BaseSkill {
public:
    /// Seconds since the last damage pass.
    float time = 0;
    /// Seconds since the skill began.
    float allTime = 0;
    eng::Ref<Robot> robot;
    const WeaponReference* weaponReference = nullptr;
    const WeaponGradeReference* weaponGradeReference = nullptr;
    const SkillReference* skillReference = nullptr;

    void SetWeaponReference(Robot* robot, const WeaponReference* weaponReference,
                            const WeaponGradeReference* weaponGradeReference, const SkillReference* skillReference);

    void Update() override;

    /// What one pass deals: AttackPercent thousandths of the weapon's base attack at the profile's
    /// own grade, truncated.
    static int Damage(const SkillReference& skill, int weaponID);

private:
    void DamagePass();
    bool ended_ = false;
};

/// The sword model in a robot's hand: seated like the hunter's, and knocked loose by a contact only
/// while the robot's own swing flag is up.
class RobotSword : public Sword {
public:
    eng::Ref<Robot> robot;

    void SetWeaponReference(Robot* robot, int weaponGrade);

protected:
    bool Swinging() const override;
};
