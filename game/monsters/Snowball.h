#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Math.h"
#include "game/data/ConfigRecords.h"
#include "game/pool/SpawnFactory.h"

namespace eng {
class Rigidbody;
class Transform;
}  // namespace eng

/// A snowman's snowball: it flies straight and hits the hero on contact (robots are never hit).
/// Flung ones (the angle form) ride on the snowman for a random moment first; spat ones (the
/// direction form) fly at once.
class Snowball : public eng::Component, public IAutoRestoreChecker {
public:
    /// The angle form: rides on `monster`, then flies along the yaw `angle`.
    void Init(eng::Transform* monster, const MonsterReference* monsterReference, const SkillReference* skillReference,
              const eng::Vector3& startPosition, float bulletSpeed, float sustainTime, float angle);
    /// The direction form: flies along `direction` at once.
    void Init(const MonsterReference* monsterReference, const SkillReference* skillReference,
              const eng::Vector3& startPosition, float bulletSpeed, float sustainTime, const eng::Vector3& direction);

    /// Its hit on the hero: the record's Attack times the skill's AttackPercent, over 1000 in single
    /// precision, truncated.
    static int Damage(const MonsterReference* monsterReference, const SkillReference* skillReference);

    void Awake() override;
    void Update() override;
    void OnCollisionEnter(const eng::Collision& collision) override;

private:
    /// Back to the origin, unturned and still.
    void ResetBody();

    eng::Ref<eng::Rigidbody> rigid;
    /// Flight direction in its own frame.
    eng::Vector3 direction{0, 0, 1};
    eng::Ref<eng::Transform> monster;
    const MonsterReference* monsterReference = nullptr;
    const SkillReference* skillReference = nullptr;
    bool isMove = false;
    float bulletSpeed = 0;
    float time = 0;
    float sustainTime = 0;
    /// Seconds it rides on the monster before it flies.
    float randomTime = 0;
};

/// Hands out snowballs from "SnowballObjectPool".
class SnowballFactory : public SpawnFactory<SnowballFactory, Snowball> {
public:
    /// The angle form, scaled 1.2.
    Snowball* CreateSnowball(eng::Transform* monster, const MonsterReference* monsterReference,
                             const SkillReference* skillReference, const eng::Vector3& startPosition, float bulletSpeed,
                             float sustainTime, float angle);
    /// The direction form, scaled `localScale`.
    Snowball* CreateSnowball(const MonsterReference* monsterReference, const SkillReference* skillReference,
                             const eng::Vector3& localScale, const eng::Vector3& startPosition, float bulletSpeed,
                             float sustainTime, const eng::Vector3& direction);
};
