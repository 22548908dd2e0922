#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace eng {
class GameObject;
class Transform;
}  // namespace eng

/// The hunter's figure in the lobby: it only holds the equipped weapon (bow and arrow, or the
/// sword, in the grade the forge reached) and changes it whenever the weapon changes.
class MainPlayer : public eng::Component {
public:
    eng::Ref<eng::Transform> leftHand;
    eng::Ref<eng::Transform> rightHand;
    eng::Ref<eng::GameObject> bow;
    eng::Ref<eng::GameObject> arrow;
    eng::Ref<eng::GameObject> sword;
    int weaponGrade = 0;

    /// The idle clip's callback: nothing to do in the lobby.
    void OnIdle() {}

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    BB_MESSAGES(MainPlayer, eng::Component, BB_MSG(MainPlayer, OnIdle))

    static constexpr const char* LeftHandPath =
        "HumanCharacterBase/Armature/Pelvis/Abdomen/Thorax/Shoulder_L/UpperArm_L/ForeArm_L/Hand_L/LeftHandPivot";
    static constexpr const char* RightHandPath =
        "HumanCharacterBase/Armature/Pelvis/Abdomen/Thorax/Shoulder_R/UpperArm_R/ForeArm_R/Hand_R/RightHandPivot";

private:
    void PlayerSystem_EventRefreshWeapon();
    void SetWeapon();
};
