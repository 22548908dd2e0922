/*
 * Runs a warning circle: Init shrinks the inner disc to nothing, and RedCircleExpand grows it to
 * full size.
 */
#include "game/monsters/RedCircle.h"

#include "engine/core/Transform.h"
#include "engine/tween/Tween.h"

void RedCircle::Awake() { changeRedCircle = transform()->Find("ChangeRedCircle"); }

void RedCircle::Init(float seconds) {
    time = seconds;
    if (eng::Transform* disc = changeRedCircle.get()) {
        // A tween left from the last use would fight the reset scale.
        eng::DOTween::Kill(disc);
        disc->SetLocalScale({0, 0, 0});
    }
    Restore = false;
}

void RedCircle::Place(const eng::Vector3& position, float scale) {
    transform()->SetPosition(position);
    transform()->SetLocalScale(eng::Vector3{1.2f * scale});
}

void RedCircle::RedCircleExpand(float t) {
    // With time 1, a t of 0.5 makes the growth last 1.5 s.
    if (eng::Transform* disc = changeRedCircle.get()) eng::DOScale(disc, {1, 1, 1}, time + t);
}

void RedCircle::CheckRestore() { Restore = true; }
