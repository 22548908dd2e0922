#pragma once
#include "engine/math/Math.h"
#include "game/data/ConfigRecords.h"

/// The damage rules every hero-side weapon shares (the sword swing, the arrows, the whirlwind), read
/// at the moment of the hit from the profile and the tables, with the buffs chosen in this battle.
struct HitRules {
    /// The weapon's damage-level row (the profile's damage level) and grade row (its grade).
    struct Rows {
        const WeaponLevelReference* level = nullptr;
        const WeaponGradeReference* grade = nullptr;
    };
    static Rows CurrentRows(int weaponID);

    /// Level attack plus grade attack (0 for a missing row).
    static int BaseAttack(const Rows& rows);
    /// What the chosen Attack buffs add to a weapon hit: the rounded sum of their shares of `base`
    /// (BuffValue thousandths each), so shares of 10.4 and 15.4 add 26.
    static int AttackBuffShare(int base);
    /// What the chosen Attack buffs add to the whirlwind: each one's BuffValue / 1000, rounded on
    /// its own (a 200 adds 0, a 1500 adds 2).
    static int AttackBuffPoints();

    /// The critical roll: 0 to 100, both included.
    static int DrawRoll();
    /// Critical when the summed rates (tenths of a percent) over ten exceed the roll: a sum of 205
    /// is critical for rolls 0 to 20, a sum of 0 never.
    static bool IsCritical(float buffCritical, int levelCritRate, int gradeCritRate, int roll);
    /// A robot's roll: critical when it is below the summed rates divided by ten in whole numbers,
    /// so a sum of 205 is critical for rolls 0 to 19, one fewer than the hunter's.
    static bool IsRobotCritical(int levelCritRate, int gradeCritRate, int roll);

    /// Whether a swing from `origin` facing `forward` reaches `target`: in front, at most 45 degrees
    /// off the facing, no farther than `reach` (both limits included).
    static bool InSwingCone(const eng::Vector3& origin, const eng::Vector3& forward, const eng::Vector3& target,
                            float reach);
};
