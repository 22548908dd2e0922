#include "game/monsters/RefreshMonster.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "game/monsters/PlayParticles.h"

void RefreshMonster::Init() {
    Restore = false;
    time = 0;
    PlayParticles(*this);
}

void RefreshMonster::Update() {
    time += eng::Time::deltaTime();
    if (time > ShowTime) Restore = true;
}

RefreshMonster* RefreshMonsterFactory::CreateRefreshMonster(const eng::Vector3& position) {
    return Spawn([&](RefreshMonster& e) {
        e.Init();
        e.transform()->SetPosition({position.x, 0.88f, position.z});
    });
}
