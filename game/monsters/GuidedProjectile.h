#pragma once
#include "engine/core/Component.h"
#include "engine/math/Math.h"
#include "game/monsters/Volley.h"
#include "game/pool/SpawnFactory.h"

/// A projectile that flies to its end point in a shallow arc, re-aimed every frame, and there
/// reports its landing (MonsterSystem::OnAttackPlayer with its skill type and volley number, on
/// behalf of `owner`); the monster that threw it deals the hit. Fireballs and stones are this one.
class GuidedProjectile : public eng::Component, public IAutoRestoreChecker {
public:
    /// Closer than this to its end point, it has landed.
    static constexpr float ArriveDistance = 0.5f;

    /// Whose volley it is; the thrower sets it after taking the projectile.
    VolleyTag owner;

    void Init(const eng::Vector3& startPosition, const eng::Vector3& endPosition, float bulletSpeed, int index);

    /// Degrees it flies above the straight line to its end point: a negative pitch about its own x
    /// axis, -45 for each 10 units of the whole flight, held to -10 at most.
    float Tilt() const;
    const eng::Vector3& EndPosition() const { return endPosition; }

    void Update() override;

protected:
    /// The skill type its landing reports.
    virtual int SkillType() const { return 0; }

private:
    bool isMove = false;
    eng::Vector3 startPosition{0, 0, 0};
    eng::Vector3 endPosition{0, 0, 0};
    /// Units a second.
    float bulletSpeed = 0;
    /// Its number in the volley.
    int index = 0;
};
