#include "game/monsters/Stomp.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "game/monsters/PlayParticles.h"

void Stomp::Init() {
    Restore = false;
    time = 0;
    PlayParticles(*this);
}

void Stomp::Update() {
    time += eng::Time::deltaTime();
    if (time > ShowTime) Restore = true;
}

Stomp* StompFactory::CreateStomp(const eng::Vector3& position, float scale) {
    return Spawn([&](Stomp& e) {
        e.Init();
        e.transform()->SetPosition({position.x, 0.1f, position.z});
        e.transform()->SetLocalScale(eng::Vector3{0.2f * scale});
    });
}
