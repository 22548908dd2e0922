#pragma once
#include "engine/core/Ref.h"
#include "game/data/ConfigRecords.h"
#include "game/heroes/BaseSkill.h"

class BasePlayer;

/// The effect object of the sword skill: while it lives it damages every monster within its radius
/// at a fixed interval (MonsterSystem::OnSkillAttacked), and when its time is up it ends the skill.
class PlayerSkill : public BaseSkill {
public:
    /// Seconds since the last damage pass.
    float time = 0;
    /// Seconds since the skill began.
    float allTime = 0;
    eng::Ref<BasePlayer> player;
    const WeaponReference* weaponReference = nullptr;
    const WeaponGradeReference* weaponGradeReference = nullptr;
    const SkillReference* skillReference = nullptr;

    void SetWeaponReference(BasePlayer* player, const WeaponReference* weaponReference,
                            const WeaponGradeReference* weaponGradeReference, const SkillReference* skillReference);

    /// The clock, the end of the skill after the grade's Special seconds, and a damage pass every
    /// IntervalTime seconds (the first one IntervalTime after the release).
    void Update() override;

private:
    void DamagePass();
    bool ended_ = false;
};
