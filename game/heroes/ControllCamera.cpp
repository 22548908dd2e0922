#include "game/heroes/ControllCamera.h"

#include "engine/core/Transform.h"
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

void ControllCamera::PlayerSystem_EventShakeCamera() {}
void ControllCamera::PlayerSystem_EventPullCamera() {}
void ControllCamera::PushCamera() {}
void ControllCamera::Update() {}
