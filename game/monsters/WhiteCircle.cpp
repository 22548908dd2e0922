#include "game/monsters/WhiteCircle.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"

void WhiteCircle::Init(float seconds) {
    sustainTime = seconds;
    time = 0;
    Restore = false;
}

void WhiteCircle::CheckRestore() { Restore = true; }

void WhiteCircle::Update() {
    time += eng::Time::deltaTime();
    if (time > sustainTime) Restore = true;
}

WhiteCircle* WhiteCircleFactory::CreateWhiteCircle(const eng::Vector3& position, float scale, float sustainTime) {
    return Spawn([&](WhiteCircle& c) {
        c.Init(sustainTime);
        c.transform()->SetPosition(position);
        c.transform()->SetLocalScale(eng::Vector3{scale});
    });
}
