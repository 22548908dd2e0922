#pragma once
#include "engine/math/Math.h"

namespace eng {
class GameObject;
class Transform;
}  // namespace eng

/// The weapon models in a hunter's hands, in battle and in the lobby alike: the bow in the left
/// hand with an arrow in the right, or the sword in the right, as the weapon's grade has them.
struct HeldWeapons {
    /// The hand pivots under a hunter model.
    static constexpr const char* LeftHandPath =
        "HumanCharacterBase/Armature/Pelvis/Abdomen/Thorax/Shoulder_L/UpperArm_L/ForeArm_L/Hand_L/LeftHandPivot";
    static constexpr const char* RightHandPath =
        "HumanCharacterBase/Armature/Pelvis/Abdomen/Thorax/Shoulder_R/UpperArm_R/ForeArm_R/Hand_R/RightHandPivot";

    eng::GameObject* bow = nullptr;
    eng::GameObject* arrow = nullptr;
    eng::GameObject* sword = nullptr;

    /// Puts the models of weapon `weaponID` (1 the bow, 2 the sword; any other: none) at `grade`
    /// in the hands: "Prefabs/Models/Bow<g>" in the left, "Prefabs/Models/Arrow" in the right, or
    /// "Prefabs/Models/Sword<g>" in the right. With `gradeInNames` they are named "Bow<g>" and
    /// "Sword<g>" (the battle's), else "Bow" and "Sword" (the lobby's).
    static HeldWeapons Put(int weaponID, int grade, eng::Transform* leftHand, eng::Transform* rightHand,
                           bool gradeInNames);

    /// Where a sword sits in the hand: a little up for the forged grades, the hand itself for grade 0.
    static eng::Vector3 SwordSeat(int grade) { return grade != 0 ? eng::Vector3{0, 0.02f, 0} : eng::Vector3{0, 0, 0}; }
    /// Seats the blade again (an animation or a contact may have moved it).
    static void SeatSword(eng::Transform* sword, int grade);
};
