#include "game/heroes/PlayerSkill.h"

#include "game/heroes/BasePlayer.h"

void PlayerSkill::SetWeaponReference(BasePlayer* p, const WeaponReference* wr, const WeaponGradeReference* gr,
                                     const SkillReference* sr) {
    player = p;
    weaponReference = wr;
    weaponGradeReference = gr;
    skillReference = sr;
}
