#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Math.h"

namespace eng {
class Transform;
}

/// Effects on the battle's main camera, which sits as an offset under the follow rig "Camera": a
/// decaying random shake when a heavy monster stomps, and a short jolt of tiny rolls and offsets
/// each time a monster is hit. The rig itself follows the hero (FollowTarget).
class ControllCamera : public eng::Component {
public:
    eng::Ref<eng::Transform> camTransform;
    /// Seconds of shake left; 0 at rest.
    float shake = 0;
    /// Shake radius in world units.
    float shakeAmount = 0.5f;
    /// Shake seconds removed per second.
    float decreaseFactor = 1;
    /// The local position when the component was enabled.
    eng::Vector3 originalPos{0, 0, 0};
    /// A push jolt is running.
    bool isPlayCamera = false;

    /// Seconds a stomp shakes the camera.
    static constexpr float ShakeTime = 0.5f;
    /// Seconds from a hit to its jolt.
    static constexpr float PushDelay = 0.025f;

    /// Where the follow rig stands for a hero at `hero`: 14 behind it, 6 above (14 with the steep
    /// camera angle).
    static eng::Vector3 FollowPosition(const eng::Vector3& hero);
    /// Puts the follow rig over the hero; the hero calls it after everything has moved.
    static void FollowTarget(eng::Transform* rig, const eng::Vector3& hero);

    void PlayerSystem_EventShakeCamera();
    void PlayerSystem_EventPullCamera();
    /// Starts a jolt: a tiny roll one way and the other, then two diagonal nudges, each back to
    /// level. Started by name a moment after a hit; jolts of quick hits overlap, the newest on top.
    void PushCamera();
    /// Seconds a jolt takes.
    static float PushTime();

    void Awake() override;
    void OnEnable() override;
    void Update() override;
    void OnDestroy() override;

    BB_MESSAGES(ControllCamera, eng::Component, BB_MSG(ControllCamera, PushCamera))

private:
    /// The jolts running, by the seconds they have run (a hit every frame keeps a few going; the
    /// steps are played here rather than as tweens, so a hit costs no allocation).
    struct Jolt {
        float time = -1;  // < 0: free
        eng::Vector3 from{0, 0, 0};
    };
    static constexpr int MaxJolts = 8;
    Jolt jolts_[MaxJolts];
    /// Hits whose jolt has not started yet.
    int pendingPushes_ = 0;
    /// Poses the camera `jolt.time` seconds into a jolt; false once it is over.
    bool PlayJolt(const Jolt& jolt);
};
