#include "game/monsters/MeteoriteRedCircle.h"

#include "engine/core/Transform.h"
#include "engine/tween/Tween.h"

void MeteoriteRedCircle::Awake() { changeRedCircle = transform()->Find("ChangeRedCircle"); }

void MeteoriteRedCircle::Init(float seconds) {
    time = seconds;
    if (eng::Transform* disc = changeRedCircle.get()) disc->SetLocalScale({0, 0, 0});
    Restore = false;
}

void MeteoriteRedCircle::RedCircleExpand(float t) {
    if (eng::Transform* disc = changeRedCircle.get()) eng::DOScale(disc, {1, 1, 1}, time + t);
}

void MeteoriteRedCircle::CheckRestore() { Restore = true; }

MeteoriteRedCircle* MeteoriteRedCircleFactory::CreateMeteoriteRedCircle(float time, const eng::Vector3& position, float scale) {
    return Spawn([&](MeteoriteRedCircle& c) {
        c.Init(time);
        c.transform()->SetPosition(position);
        c.transform()->SetLocalScale(eng::Vector3{1.2f * scale});
    });
}
