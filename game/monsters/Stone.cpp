#include "game/monsters/Stone.h"

#include <algorithm>

#include <glm/glm.hpp>

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "game/battle/MonsterSystem.h"
#include "game/monsters/FireExplosion.h"

// The arc arrives with the monsters; until then it flies straight to its point.

void Stone::Init(const eng::Vector3& start, const eng::Vector3& end, float speed, int number) {
    startPosition = start;
    endPosition = end;
    bulletSpeed = speed;
    index = number;
    transform()->SetPosition(start);
    Restore = false;
    isMove = true;
}

void Stone::Update() {
    if (!isMove) return;
    transform()->LookAt(endPosition);
    const float d = glm::distance(transform()->position(), endPosition);
    transform()->Translate({0, 0, std::min(bulletSpeed * eng::Time::deltaTime(), d)});
    if (d < 0.5f) {
        if (FireExplosionFactory::Instance) FireExplosionFactory::Instance->CreateFireExplosion(endPosition);
        MonsterSystem::OnAttackPlayer(Define::SkillType::ThrowStone, index);
        Restore = true;
        isMove = false;
    }
}

Stone* StoneFactory::CreateStone(const eng::Vector3& startPosition, const eng::Vector3& endPosition, float bulletSpeed,
                              int index) {
    return Spawn([&](Stone& p) { p.Init(startPosition, endPosition, bulletSpeed, index); });
}
