#pragma once
#include "engine/core/Ref.h"
#include "game/heroes/BaseSkill.h"

namespace eng {
class Rigidbody;
}

/// The hero's sword model: keeps the blade seated in the hand and absorbs the blade's contacts
/// (the swing's damage is the hero's arc test, not the blade's).
class Sword : public BaseSkill {
public:
    eng::Ref<eng::Rigidbody> rigid;
    int weaponGrade = 0;
    /// Seconds since the last contact handled.
    float time = 0;

    /// Seconds between two contacts the blade answers.
    static constexpr float ContactInterval = 0.6f;

    void SetWeaponReference(int weaponGrade);

    void Awake() override;
    /// Seats the blade in the hand: (0, 0.02, 0) for the forged grades, the hand itself for grade 0.
    void Update() override;
    void OnCollisionEnter(const eng::Collision& collision) override;

protected:
    /// The middle of a swing, when a contact knocks the blade loose: the hunter's swing flag.
    virtual bool Swinging() const;
};
