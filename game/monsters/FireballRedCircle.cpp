#include "game/monsters/FireballRedCircle.h"

#include "engine/core/Transform.h"
#include "engine/tween/Tween.h"

void FireballRedCircle::Awake() { changeRedCircle = transform()->Find("ChangeRedCircle"); }

void FireballRedCircle::Init(float seconds) {
    time = seconds;
    if (eng::Transform* disc = changeRedCircle.get()) disc->SetLocalScale({0, 0, 0});
    Restore = false;
}

void FireballRedCircle::RedCircleExpand(float t) {
    if (eng::Transform* disc = changeRedCircle.get()) eng::DOScale(disc, {1, 1, 1}, time + t);
}

void FireballRedCircle::CheckRestore() { Restore = true; }

FireballRedCircle* FireballRedCircleFactory::CreateFireballRedCircle(float time, const eng::Vector3& position, float scale) {
    return Spawn([&](FireballRedCircle& c) {
        c.Init(time);
        c.transform()->SetPosition(position);
        c.transform()->SetLocalScale(eng::Vector3{1.2f * scale});
    });
}
