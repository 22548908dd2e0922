/*
 * Hands out ground markers that last the given seconds unless CheckRestore ends them sooner.
 */
#include "game/monsters/WhiteCircle.h"

#include "engine/core/Transform.h"

void WhiteCircle::Init(float seconds) {
    Restart();
    sustainTime = seconds;
}

// Only raises the flag; the pool takes the marker back at its next check.
void WhiteCircle::CheckRestore() { Restore = true; }

WhiteCircle* WhiteCircleFactory::CreateWhiteCircle(const eng::Vector3& position, float scale, float sustainTime) {
    return Spawn([&](WhiteCircle& c) {
        c.Init(sustainTime);
        c.transform()->SetPosition(position);
        c.transform()->SetLocalScale(eng::Vector3{scale});
    });
}
