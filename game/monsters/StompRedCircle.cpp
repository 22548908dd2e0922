/*
 * Shows a stomp's warning circle at a given point and size; it is released by CheckRestore or its
 * timer, whichever comes first.
 */
#include "game/monsters/StompRedCircle.h"

#include "engine/core/Transform.h"

void StompRedCircle::Init() { Restart(); }

void StompRedCircle::CheckRestore() { Restore = true; }

StompRedCircle* StompRedCircleFactory::CreateStompRedCircle(const eng::Vector3& position, float scale) {
    return Spawn([&](StompRedCircle& c) {
        c.Init();
        c.transform()->SetPosition(position);
        c.transform()->SetLocalScale(eng::Vector3{scale});
    });
}
