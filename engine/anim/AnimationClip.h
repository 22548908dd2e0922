#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/ClipList.h"
#include "engine/core/GameObject.h"  // before Reflection.h, whose templates need it complete
#include "engine/math/Math.h"
#include "engine/resources/Reflection.h"

namespace eng {

/// A call by name at a moment of a clip; the components of the object playing the clip receive it.
struct AnimationEvent {
    float time = 0;            // seconds into the clip
    std::string functionName;  // a method listed with BB_MESSAGES
};

struct Vector3Key {
    float time = 0;
    Vector3 value{0};
};
struct QuaternionKey {
    float time = 0;
    Quaternion value{1, 0, 0, 0};
};

/// Keys for one node, found by its path below the animated object ("" is the object itself).
/// Rotation comes either as Euler keys (degrees, interpolated per angle, so a key may turn past 180)
/// or as quaternion keys (interpolated along the shorter arc); Euler keys win when both are given.
struct AnimationTrack {
    std::string path;
    std::vector<Vector3Key> position;
    std::vector<Vector3Key> euler;
    std::vector<QuaternionKey> rotation;
    std::vector<Vector3Key> scale;
    bool HasRotation() const { return !euler.empty() || !rotation.empty(); }
};

/// A keyframed node animation with events. Clips are shared assets: every animator that plays a
/// clip sees the events added to it, at once (no per-animator copy).
class AnimationClip : public std::enable_shared_from_this<AnimationClip> {
public:
    AnimationClip() = default;
    virtual ~AnimationClip();

    std::string name;
    float length = 0;   // seconds
    bool loop = false;  // a state may override it
    std::vector<AnimationTrack> tracks;
    std::string source;  // the file it came from, for messages ("" when built in code)

    /// Events sorted by time; events at the same time keep the order they were added in.
    const std::vector<AnimationEvent>& events() const { return events_; }
    void AddEvent(AnimationEvent e);
    void AddEvent(float time, std::string functionName) { AddEvent(AnimationEvent{time, std::move(functionName)}); }
    void ClearEvents();
    /// Whether an event calls `functionName` at `time` (within 1e-5 s) already.
    bool HasEvent(std::string_view functionName, float time) const;
    /// Bumped by every change of the event list.
    uint32_t eventsVersion() const { return eventsVersion_; }

    /// Sorts the keys of every track by time (call after building tracks by hand out of order).
    void SortKeys();
    /// The longest key or event time: a length for clips that give none.
    float LastKeyTime() const;
    /// Where a file or message names this clip.
    std::string Describe() const;

    static Vector3 Sample(const std::vector<Vector3Key>& keys, float t);
    static Quaternion Sample(const std::vector<QuaternionKey>& keys, float t);
    /// The same, starting from the key segment `hint` found last time (time mostly moves on by a
    /// little, so the search is skipped); `hint` is updated.
    static Vector3 Sample(const std::vector<Vector3Key>& keys, float t, uint32_t& hint);
    static Quaternion Sample(const std::vector<QuaternionKey>& keys, float t, uint32_t& hint);

private:
    std::vector<AnimationEvent> events_;
    uint32_t eventsVersion_ = 0;
};

/// A number of a clip or controller file as a float: false for what is not a number, not finite
/// or beyond a float's range (1e39 would turn into infinity and the clip time into NaN).
bool ReadFiniteFloat(const Json& v, float& out);

/// Reads a clip from its data ({"name","length","loop","tracks","events"}). A bad track, key list or
/// event is logged with `file` and its line and left out; nullptr (and `err`) only when `j` is no clip at all.
/// `defaultName` names a clip whose data gives none; `lineOf` gives line numbers (may be empty).
std::shared_ptr<AnimationClip> ClipFromJson(const Json& j, const std::string& file, const std::string& defaultName,
                                            std::string& err, const std::function<int(const Json*)>& lineOf = {});

/// Parses a clip file's text.
std::shared_ptr<AnimationClip> ParseAnimationClip(const std::string& text, const std::string& path,
                                                  const std::string& file);

/// Makes Resources::Load<AnimationClip> and Load<AnimatorController> read data files. Idempotent.
void InstallAnimLoaders();

}  // namespace eng
