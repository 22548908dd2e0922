/*
 * Drives two effects that share the camera's local position. A shake event only arms a countdown,
 * which Update turns into random offsets around originalPos. A pull event schedules PushCamera by
 * name; this claims a slot in jolts_ and records the starting position, and Update then ages the
 * slots and poses the camera through PlayJolt. While isPlayCamera is set, Update does not put the
 * camera back at originalPos; the first Update after both effects end does.
 */
#include "game/heroes/ControllCamera.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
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
    // Set before the delayed PushCamera runs; pendingPushes_ then stops Update from clearing it
    // during the delay.
    isPlayCamera = true;
    transform()->SetLocalRotation(eng::Quaternion(1, 0, 0, 0));
    ++pendingPushes_;
    Invoke("PushCamera", PushDelay);
}

namespace {
/// One link of the jolt: a roll about the view axis or a nudge of the position, over a time.
struct JoltStep {
    bool roll;
    float x, y;  // roll: x is the angle; nudge: the local position
    float duration;
};
constexpr float P = Define::PushCameraDeltaTime;
constexpr float lo = Define::MinCameraLocalPosition, hi = Define::MaxCameraLocalPosition;
constexpr JoltStep kJolt[] = {
    {true, Define::MinCameraLocalEulerAnglesZ, 0, P},    {true, Define::MaxCameraLocalEulerAnglesZ, 0, 2 * P},
    {true, Define::MiddleCameraLocalEulerAnglesZ, 0, P}, {false, lo, lo, P},
    {false, hi, hi, 2 * P},                               {true, Define::MiddleCameraLocalEulerAnglesZ, 0, P},
    {false, lo, hi, P},                                   {false, hi, lo, 2 * P},
    {true, Define::MiddleCameraLocalEulerAnglesZ, 0, P},
};
/// The tween library's default easing.
float OutQuad(float u) { return u * (2 - u); }
}  // namespace

// The steps of kJolt add up to 12 times P, which is how long a slot stays busy.
float ControllCamera::PushTime() {
    float total = 0;
    for (const JoltStep& s : kJolt) total += s.duration;
    return total;
}

void ControllCamera::PushCamera() {
    // Slot 0 is only a starting guess. If its time is still not negative after the scan, no slot
    // was free.
    Jolt* slot = &jolts_[0];
    for (Jolt& j : jolts_)
        if (j.time < 0) {
            slot = &j;
            break;
        }
    // with every slot busy the oldest gives way
    if (slot->time >= 0)
        for (Jolt& j : jolts_)
            if (j.time > slot->time) slot = &j;
    slot->time = 0;
    slot->from = transform()->localPosition();
    // PushCamera is also a registered message, so a call without a pull before it must not take
    // the count below zero.
    pendingPushes_ = std::max(pendingPushes_ - 1, 0);
    isPlayCamera = true;
}

// Replays the table from its start on each call, so no step state is kept between frames. At 1.5 P
// the first roll is complete and 0.5 P is left for the second, which lasts 2 P: u is 0.25, and the
// eased k is 0.4375 of the way.
bool ControllCamera::PlayJolt(const Jolt& jolt) {
    float roll = 0;
    eng::Vector3 at = jolt.from;
    float t = jolt.time;
    for (const JoltStep& s : kJolt) {
        // A step without duration counts as finished, which also avoids a division by zero.
        const float u = s.duration > 0 ? std::min(t / s.duration, 1.0f) : 1.0f;
        const float k = OutQuad(u);
        if (s.roll) roll += (s.x - roll) * k;
        else at = at + (eng::Vector3{s.x, s.y, 0} - at) * k;
        if (t < s.duration) {
            transform()->SetLocalEulerAngles({0, 0, roll});
            transform()->SetLocalPosition(at);
            return true;
        }
        t -= s.duration;
    }
    transform()->SetLocalEulerAngles({0, 0, roll});
    transform()->SetLocalPosition(at);
    return false;
}

void ControllCamera::Update() {
    eng::Transform* t = transform();
    if (shake > 0) {
        t->SetLocalPosition(originalPos + shakeAmount * eng::Random::InsideUnitSphere());
        // Only the time left shrinks; the radius stays at shakeAmount until the shake ends.
        shake -= eng::Time::deltaTime() * decreaseFactor;
    } else if (!isPlayCamera) {
        shake = 0;
        t->SetLocalPosition(originalPos);
    }
    if (!isPlayCamera) return;
    // the jolts play over the shake, oldest first, so the newest shows
    int order[MaxJolts];
    int n = 0;
    for (int i = 0; i < MaxJolts; ++i) {
        if (jolts_[i].time < 0) continue;
        int at = n++;
        // Insertion sort by falling age: times 0.1, 0.3 and 0.2 in slots 0 to 2 give the order 1,
        // 2, 0.
        for (; at > 0 && jolts_[order[at - 1]].time < jolts_[i].time; --at) order[at] = order[at - 1];
        order[at] = i;
    }
    bool running = false;
    const float dt = eng::Time::deltaTime();
    for (int k = 0; k < n; ++k) {
        Jolt& j = jolts_[order[k]];
        j.time += dt;
        if (PlayJolt(j)) running = true;
        else j.time = -1;
    }
    isPlayCamera = running || pendingPushes_ > 0;
}
