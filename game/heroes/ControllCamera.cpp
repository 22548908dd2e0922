#include "game/heroes/ControllCamera.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tween.h"
#include "engine/util/Random.h"
#include "game/data/PlayerSystem.h"

eng::Vector3 ControllCamera::FollowPosition(const eng::Vector3& hero) {
    return {hero.x, hero.y + (PlayerSystem::IsAngleA ? 14.0f : 6.0f), hero.z - 14.0f};
}

void ControllCamera::FollowTarget(eng::Transform* rig, const eng::Vector3& hero) {
    if (rig) rig->SetLocalPosition(FollowPosition(hero));
}

void ControllCamera::Awake() {
    camTransform = transform();
    PlayerSystem::EventShakeCamera.Add(this, &ControllCamera::PlayerSystem_EventShakeCamera);
    PlayerSystem::EventPullCamera.Add(this, &ControllCamera::PlayerSystem_EventPullCamera);
}

void ControllCamera::OnEnable() { originalPos = transform()->localPosition(); }

void ControllCamera::OnDestroy() {
    PlayerSystem::EventShakeCamera.Remove(this, &ControllCamera::PlayerSystem_EventShakeCamera);
    PlayerSystem::EventPullCamera.Remove(this, &ControllCamera::PlayerSystem_EventPullCamera);
}

void ControllCamera::PlayerSystem_EventShakeCamera() { shake = ShakeTime; }

void ControllCamera::PlayerSystem_EventPullCamera() {
    isPlayCamera = true;
    transform()->SetLocalRotation(eng::Quaternion(1, 0, 0, 0));
    Invoke("PushCamera", PushDelay);
}

void ControllCamera::PushCamera() {
    eng::Transform* t = transform();
    constexpr float P = Define::PushCameraDeltaTime;
    auto roll = [t](float z, float d) { return eng::DOLocalRotate(t, {0, 0, z}, d); };
    auto offset = [t](float x, float y, float d) { return eng::DOLocalMove(t, {x, y, 0}, d); };
    constexpr float lo = Define::MinCameraLocalPosition, hi = Define::MaxCameraLocalPosition;
    // a tiny roll one way and the other, then two diagonal nudges, each back to level
    eng::DOTween::Sequence()
        .Append(roll(Define::MinCameraLocalEulerAnglesZ, P))
        .Append(roll(Define::MaxCameraLocalEulerAnglesZ, 2 * P))
        .Append(roll(Define::MiddleCameraLocalEulerAnglesZ, P))
        .Append(offset(lo, lo, P))
        .Append(offset(hi, hi, 2 * P))
        .Append(roll(Define::MiddleCameraLocalEulerAnglesZ, P))
        .Append(offset(lo, hi, P))
        .Append(offset(hi, lo, 2 * P))
        .Append(roll(Define::MiddleCameraLocalEulerAnglesZ, P))
        .AppendCallback([this] { isPlayCamera = false; })
        .SetTarget(this);
}

void ControllCamera::Update() {
    eng::Transform* t = transform();
    if (shake > 0) {
        t->SetLocalPosition(originalPos + shakeAmount * eng::Random::InsideUnitSphere());
        shake -= eng::Time::deltaTime() * decreaseFactor;
    } else if (!isPlayCamera) {
        shake = 0;
        t->SetLocalPosition(originalPos);
    }
}
