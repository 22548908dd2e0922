#include "game/monsters/StompRedCircle.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"

void StompRedCircle::Init() {
    Restore = false;
    time = 0;
}

void StompRedCircle::CheckRestore() { Restore = true; }

void StompRedCircle::Update() {
    time += eng::Time::deltaTime();
    if (time > ShowTime) Restore = true;
}

StompRedCircle* StompRedCircleFactory::CreateStompRedCircle(const eng::Vector3& position, float scale) {
    return Spawn([&](StompRedCircle& c) {
        c.Init();
        c.transform()->SetPosition(position);
        c.transform()->SetLocalScale(eng::Vector3{scale});
    });
}
