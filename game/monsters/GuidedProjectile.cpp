/*
 * Flies a pooled projectile to a fixed point, then shows an explosion, reports the landing once
 * and raises Restore. Init has to run before each flight, as it clears what the last one left.
 */
#include "game/monsters/GuidedProjectile.h"

#include <algorithm>

#include <glm/glm.hpp>

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "game/battle/MonsterSystem.h"
#include "game/monsters/FireExplosion.h"

void GuidedProjectile::Init(const eng::Vector3& start, const eng::Vector3& end, float speed, int number) {
    startPosition = start;
    endPosition = end;
    bulletSpeed = speed;
    index = number;
    owner = {};
    transform()->SetPosition(start);
    Restore = false;
    isMove = true;
}

float GuidedProjectile::Tilt() const {
    const float d0 = glm::distance(startPosition, endPosition);
    // A flight of 1 unit gives -4.5 degrees and 2 units -9; from about 2.2 units on it stays at
    // -10.
    return eng::math::Clamp(std::min(1.0f, d0 / 10.0f) * -45.0f, -10.0f, 10.0f);
}

void GuidedProjectile::Update() {
    if (!isMove) return;
    eng::Transform* t = transform();
    t->LookAt(endPosition);
    t->Rotate({Tilt(), 0, 0});
    // arrival is judged on the distance before this frame's move
    const float d = glm::distance(t->position(), endPosition);
    // Capped at the remaining distance so a fast projectile cannot overshoot: a 1-unit step with
    // 0.8 left moves 0.8, and the landing follows next frame.
    t->Translate({0, 0, std::min(bulletSpeed * eng::Time::deltaTime(), d)});
    if (d < ArriveDistance) {
        if (FireExplosionFactory::Instance) FireExplosionFactory::Instance->CreateFireExplosion(endPosition);
        {
            VolleySender from(owner);
            MonsterSystem::OnAttackPlayer(SkillType(), index);
        }
        Restore = true;
        isMove = false;
    }
}
