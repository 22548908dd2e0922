#include "game/monsters/StoneRedCircle.h"

#include "engine/core/Transform.h"
#include "engine/tween/Tween.h"

void StoneRedCircle::Awake() { changeRedCircle = transform()->Find("ChangeRedCircle"); }

void StoneRedCircle::Init(float seconds) {
    time = seconds;
    if (eng::Transform* disc = changeRedCircle.get()) disc->SetLocalScale({0, 0, 0});
    Restore = false;
}

void StoneRedCircle::RedCircleExpand(float t) {
    if (eng::Transform* disc = changeRedCircle.get()) eng::DOScale(disc, {1, 1, 1}, time + t);
}

void StoneRedCircle::CheckRestore() { Restore = true; }

StoneRedCircle* StoneRedCircleFactory::CreateStoneRedCircle(float time, const eng::Vector3& position, float scale) {
    return Spawn([&](StoneRedCircle& c) {
        c.Init(time);
        c.transform()->SetPosition(position);
        c.transform()->SetLocalScale(eng::Vector3{1.2f * scale});
    });
}
