#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimationClip.h"

namespace eng {

/// One state of a controller: a clip played at a speed, looping or holding its last pose.
struct AnimatorState {
    std::string name;
    std::string clipRef;         // as written: a resource path, a clip of the controller, or a name in clipFolder
    float speed = 1;
    int loop = -1;               // -1: as the clip says, 0: hold the last pose, 1: loop
    AnimationClip* clip = nullptr;  // resolved by Link; null plays nothing (the state still works)
    bool Loops() const { return loop < 0 ? (clip && clip->loop) : loop == 1; }
};

/// A way out of states. With a trigger it fires when the trigger is set (and the trigger is used
/// up); with an exit time it fires once the state has played that many clip lengths (1 = the end);
/// with both, it needs both. `from` empty means any state.
struct AnimatorTransition {
    std::vector<std::string> from;
    std::string to;
    std::string trigger;
    float exitTime = -1;              // < 0: none
    bool canTransitionToSelf = false;  // an any-state transition into the current state restarts it only when set
    // resolved by Link
    std::vector<int> fromStates;
    int toState = -1;
    int triggerIndex = -1;
};

/// States, triggers and transitions, shared by every animator that uses it. Loaded from
/// "AnimatorControllers/<Name>" data or built in code (then call Link before use).
class AnimatorController {
public:
    AnimatorController() = default;
    virtual ~AnimatorController();

    std::string name;
    std::string path;        // resource path, kept by Animator fields
    std::string source;      // the file it came from, for messages
    std::string clipFolder;  // where clip names without a path are looked up, e.g. "Animations/Player"
    std::string defaultState;
    std::vector<std::string> triggers;  // transitions add theirs
    std::vector<AnimatorState> states;
    std::vector<AnimatorTransition> transitions;
    /// Clips that live in the controller itself (referred to by name from states).
    std::vector<std::shared_ptr<AnimationClip>> ownClips;

    /// Resolves clips, state names and triggers. Missing clips and states are reported once
    /// with the file and name; a transition that names a missing state is left out.
    void Link();
    bool linked() const { return linked_; }
    void EnsureLinked() {
        if (!linked_) Link();
    }

    int FindState(std::string_view stateName) const;
    int FindTrigger(std::string_view triggerName) const;
    int defaultStateIndex() const { return defaultIndex_; }
    /// The clips the states play, each once, in state order.
    const std::vector<AnimationClip*>& clips() const { return clips_; }
    /// Transitions that can leave state `s`, in file order (any-state ones included).
    const std::vector<int>& TransitionsFrom(int s) const { return byState_[static_cast<size_t>(s)]; }
    std::string Describe() const;

private:
    bool linked_ = false;
    int defaultIndex_ = -1;
    std::vector<AnimationClip*> clips_;
    std::vector<std::vector<int>> byState_;
};

/// Parses a controller file's text; nullptr with a message naming the file and line when it
/// is no controller at all. Bad states and transitions are reported and left out.
std::shared_ptr<AnimatorController> ParseAnimatorController(const std::string& text, const std::string& path,
                                                            const std::string& file);

}  // namespace eng
