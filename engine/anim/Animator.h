#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/Component.h"
#include "engine/core/Runtime.h"

namespace eng {

class Animator;

/// Steps every enabled animator once a frame, after the components' Update, delayed calls and routines.
class AnimationSystem : public Subsystem {
public:
    void Update(float dt) override;
    void Add(Animator* a);
    void Remove(Animator* a);
    size_t count() const { return live_; }

private:
    std::vector<Animator*> list_;
    size_t live_ = 0;
    bool stepping_ = false;
    bool holes_ = false;
    uint64_t pass_ = 0;
};

/// Plays a controller on its object: triggers move it between states, each state plays its clip
/// on the child nodes named by the clip's tracks, and the clip's events are sent by name to the
/// components of this object (GameObject::SendMessage).
///
/// Events fire exactly once per pass through the clip: those at 0 when the pass begins, those at
/// the clip's length when it ends; a looping state fires them again on every loop, and a frame
/// that crosses several event times fires them all in time order. Events live on the shared clip,
/// so one added at run time is seen by every animator playing that clip (Rebind is not needed for it).
///
/// Being disabled (or the object deactivated) and enabled again starts over in the default state
/// with no trigger set, as a pooled object taken again expects.
class Animator : public Component {
public:
    Animator() = default;
    ~Animator() override;

    /// Playback speed of the whole animator; 0 freezes it: the pose holds, no time passes, no event
    /// fires and no transition is taken (triggers wait). Below 0 counts as 0.
    float speed = 1.0f;

    AnimatorController* runtimeAnimatorController() const { return controller_; }
    /// Sets the controller and starts its default state (null plays nothing).
    void SetRuntimeAnimatorController(AnimatorController* controller);
    /// Loads "AnimatorControllers/<Name>" (or any controller path); false, with a message, when missing.
    bool SetController(const std::string& path);
    /// The controller's resource path ("" when none).
    std::string controllerPath() const;

    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);
    bool GetTrigger(std::string_view name) const;

    /// The playing state's name ("" when there is none).
    const std::string& GetCurrentStateName() const;
    bool IsInState(std::string_view stateName) const { return GetCurrentStateName() == stateName; }
    /// Seconds into the playing state's clip (within the current loop).
    float GetCurrentStateTime() const { return time_; }
    /// Clip lengths played in this state so far (1 = once through, 2.5 = two and a half loops).
    float GetCurrentStateNormalizedTime() const;

    /// The controller's clips (each once); names and lengths are read from them. Empty without a controller.
    const std::vector<AnimationClip*>& GetClips() const;
    AnimationClip* FindClip(std::string_view clipName) const;
    /// Adds an event to the first controller clip of that name (shared by every animator playing it).
    /// False, with a warning naming the clip, when the controller has no such clip.
    bool AddEvent(std::string_view clipName, std::string_view functionName, float time);

    /// Finds the animated nodes again (after children were added or replaced, or a clip's keys were
    /// changed: a binding reads which channels hold one value when it is made) and starts over in
    /// the default state with no trigger set.
    void Rebind();

    /// One step of `dt` seconds (the system calls it; tests may too).
    void Step(float dt);

    void OnEnable() override;
    void OnDisable() override;

private:
    enum Channel : uint8_t { kPosition = 1, kEuler = 2, kQuaternion = 4, kScale = 8 };
    struct Binding {
        int track = -1;
        Transform* node = nullptr;  // null once the node is gone
        ObjectId nodeId;
        uint8_t channels = 0;  // what the track animates
        uint8_t fixed = 0;     // channels whose keys all hold one value: sampled once, then only checked
        // what this binding last gave the node: a pose that samples the same again, on a node
        // nobody has moved since, is left as it is (no rotation built, nothing marked dirty)
        bool posed = false;
        Vector3 euler{0}, position{0}, scale{1};
        math::EulerHalves halves;  // of `euler`: an angle that keeps its value needs no new sine
        Quaternion rotationKey{1, 0, 0, 0};  // the sampled quaternion (quaternion tracks)
        Quaternion rotation{1, 0, 0, 0};     // the node's local rotation after it was set
        uint32_t segment[3] = {1, 1, 1};     // key segments of position, rotation, scale last sampled
    };
    struct ClipBindings {
        const AnimationClip* clip = nullptr;
        std::vector<Binding> nodes;
        uint64_t checkedAt = ~uint64_t{0};  // Object::GoneCount() when every node was last found alive
    };

    void Bind();
    void EnterState(int s);
    void ResetToDefault();
    bool TakeTransition();
    void Advance(float d);
    void Gather(const AnimationClip* clip, float lo, float hi, bool includeLo);
    void ApplyPose();
    static void Pose(Binding& n, const AnimationTrack& tr, float t);
    void Dispatch();

    friend class AnimationSystem;
    AnimatorController* controller_ = nullptr;
    std::string pendingPath_;  // the path last asked for, kept for copies even when it did not load

    int state_ = -1;
    float time_ = 0;     // seconds into the clip
    int loops_ = 0;      // completed passes through a looping clip in this state
    bool fresh_ = true;  // the events at the pass's start are still to fire
    std::vector<uint8_t> triggers_;
    bool anyTrigger_ = false;
    bool bound_ = false;
    uint32_t serial_ = 0;  // bumped by Rebind and controller changes, so a callback that resets us stops the dispatch

    std::vector<ClipBindings> bindings_;
    std::vector<int> stateBind_;  // state -> bindings_ index, -1 when its clip animates nothing here
    std::vector<std::string> pending_;  // event names of this step; kept to reuse their storage
    std::vector<const AnimationClip*> pendingClip_;
    size_t pendingCount_ = 0;

    int listIndex_ = -1;  // slot in the system's list
    uint64_t lastStepPass_ = 0;
};

/// Registers Animator for data files: {"type": "Animator", "controller": "AnimatorControllers/X", "speed": 1}.
void RegisterAnimTypes();

}  // namespace eng
