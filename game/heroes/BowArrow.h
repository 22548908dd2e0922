#pragma once
#include "engine/core/Ref.h"
#include "engine/math/Math.h"
#include "game/data/ConfigRecords.h"
#include "game/heroes/BaseSkill.h"
#include "game/pool/SpawnFactory.h"

class BasePlayer;
namespace eng {
class Rigidbody;
class Transform;
}  // namespace eng

/// A pooled arrow. Aimed, it homes on one monster; in a volley (the bow skill) it flies to a fixed
/// point in one second. It damages the first monster it touches, through MonsterSystem::OnAttacked.
class BowArrow : public BaseSkill, public IAutoRestoreChecker {
public:
    eng::Ref<eng::Rigidbody> rigid;
    eng::Vector3 startPosition{0, 0, 0};
    eng::Ref<BasePlayer> player;
    eng::Ref<eng::Transform> target;
    const PlayerReference* playerReference = nullptr;
    const WeaponReference* weaponReference = nullptr;
    const SkillReference* skillReference = nullptr;
    float bulletSpeed = 0;
    bool isMove = true;
    /// Seconds since it was taken from the pool.
    float time = 0;
    bool isAttack = false;
    /// True: aimed; false: volley.
    bool isBowAttack = true;
    eng::Vector3 targetPosition{0, 0, 0};
    /// Volley form: released by the shooter.
    bool isShooting = false;
    bool isCanRestore = true;
    bool isSkill = false;

    /// The aimed form: flies at `target`.
    void Init(BasePlayer* player, eng::Transform* target, const PlayerReference* playerReference,
              const WeaponReference* weaponReference, bool isBowAttack);
    /// The volley form: from `rightHand` to `position` in one second once released.
    void Init(BasePlayer* player, const eng::Vector3& rightHand, const eng::Vector3& position, float bulletSpeed,
              const PlayerReference* playerReference, const WeaponReference* weaponReference,
              const SkillReference* skillReference, bool isBowAttack);
    /// Releases a volley arrow (the shooter calls it on the frame after making the volley).
    void SetShooting();

    void Update() override;
    /// Damages the first monster or boss it touches.
    void OnCollisionEnter(const eng::Collision& collision) override;

private:
    /// No velocity or spin left on its body.
    void Still();
    /// Out of the field, for the pool to take back.
    void Park();
};

/// Hands out arrows from "BowArrowObjectPool". Arrows in flight outlive the factory.
class BowArrowFactroy : public SpawnFactory<BowArrowFactroy, BowArrow> {
public:
    static constexpr bool ClearPoolOnDestroy = false;

    /// An aimed shot at `target`, set off at `position`.
    BowArrow* CreateBowArrow(BasePlayer* player, eng::Transform* target, const eng::Vector3& position,
                             const PlayerReference* playerReference, const WeaponReference* weaponReference);
    /// A volley arrow from `rightHand` to `position`, turned to `middleAngle` (`angle` is not used).
    BowArrow* CreateBowArrow(BasePlayer* player, const eng::Vector3& rightHand, const eng::Vector3& position,
                             float bulletSpeed, float angle, float middleAngle, const PlayerReference* playerReference,
                             const WeaponReference* weaponReference, const SkillReference* skillReference);
};
