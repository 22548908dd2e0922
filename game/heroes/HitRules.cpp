/*
 * Works out attack numbers, critical hits and swing reach for the weapons. Nothing is cached here:
 * rows and chosen buffs are read on each call, so a buff counts from the next hit after it is
 * chosen.
 */
#include "game/heroes/HitRules.h"

#include <cmath>

#include "engine/math/Math.h"
#include "engine/util/Random.h"
#include "game/data/GlobalConfig.h"
#include "game/data/PlayerSystem.h"

namespace {
// Visits the chosen Attack buffs and skips null entries, so the callers need no check of their
// own.
template <class F>
void ForEachAttackBuff(F&& f) {
    for (const BuffReference* r : PlayerSystem::SelectBuffItems)
        if (r && r->BuffType == Define::BuffType::Attack) f(*r);
}
}  // namespace

HitRules::Rows HitRules::CurrentRows(int weaponID) {
    return {GlobalConfig::GetWeaponLevelReference(weaponID, PlayerSystem::GetDamageLevel()),
            GlobalConfig::GetWeaponGradeReference(weaponID, PlayerSystem::GetWeaponGrade(weaponID))};
}

int HitRules::BaseAttack(const Rows& rows) {
    return (rows.level ? rows.level->Attack : 0) + (rows.grade ? rows.grade->Attack : 0);
}

int HitRules::AttackBuffShare(int base) {
    double sum = 0;
    ForEachAttackBuff([&](const BuffReference& r) { sum += static_cast<double>(base) * r.BuffValue / 1000.0; });
    return eng::math::RoundToInt(sum);
}

int HitRules::AttackBuffPoints() {
    int sum = 0;
    ForEachAttackBuff([&](const BuffReference& r) { sum += eng::math::RoundToInt(r.BuffValue / 1000.0); });
    return sum;
}

int HitRules::DrawRoll() { return eng::Random::Range(0, 101); }

bool HitRules::IsCritical(float buffCritical, int levelCritRate, int gradeCritRate, int roll) {
    // Dividing as a double keeps the tenths. The roll can be 100, so a sum of 1000 still misses
    // that one value.
    return (static_cast<double>(buffCritical) + levelCritRate + gradeCritRate) / 10.0 > roll;
}

bool HitRules::IsRobotCritical(int levelCritRate, int gradeCritRate, int roll) {
    return roll < (levelCritRate + gradeCritRate) / 10;
}

bool HitRules::InSwingCone(const eng::Vector3& origin, const eng::Vector3& forward, const eng::Vector3& target,
                           float reach) {
    // a hair of slack, so a monster exactly at the edge of the cone or of the reach is in
    const eng::Vector3 to = target - origin;
    const float d = eng::math::Magnitude(to);
    if (d > reach + 1e-4f) return false;
    // Compares the dot product with cos 45 times the distance, so `forward` must have unit length.
    // A target 2 away gives 1.73 at 30 degrees, above the limit of 1.41, but 1.0 at 60 degrees. A
    // target exactly at the origin gives 0 and is refused.
    const float along = glm::dot(forward, to);
    return along > 0 && along >= (std::cos(45.0f * eng::math::Deg2Rad) - 1e-5f) * d;
}
