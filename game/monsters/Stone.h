#pragma once
#include "engine/core/Component.h"
#include "engine/math/Math.h"
#include "game/pool/SpawnFactory.h"

/// The golem's thrown stone: it flies to its end point in a shallow arc and there reports its landing
/// (MonsterSystem::OnAttackPlayer with its volley number); the monster that threw it deals the hit.
class Stone : public eng::Component, public IAutoRestoreChecker {
public:
    void Init(const eng::Vector3& startPosition, const eng::Vector3& endPosition, float bulletSpeed, int index);

    void Update() override;

private:
    bool isMove = false;
    eng::Vector3 startPosition{0, 0, 0};
    eng::Vector3 endPosition{0, 0, 0};
    /// Units a second.
    float bulletSpeed = 0;
    /// Its number in the volley.
    int index = 0;
};

/// Hands out copies from "StoneObjectPool"; the projectile places itself.
class StoneFactory : public SpawnFactory<StoneFactory, Stone> {
public:
    Stone* CreateStone(const eng::Vector3& startPosition, const eng::Vector3& endPosition, float bulletSpeed, int index);
};
