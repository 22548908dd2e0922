#pragma once
#include <cstdint>
#include <functional>

#include "engine/core/Object.h"
#include "engine/math/Math.h"

namespace eng {

class Transform;

enum class Ease : uint8_t {
    Linear, InSine, OutSine, InOutSine, InQuad, OutQuad, InOutQuad, InCubic, OutCubic, InOutCubic,
    InBack, OutBack, InOutBack, OutBounce, OutElastic
};
enum class LoopType : uint8_t { Restart, Yoyo, Incremental };

/// Evaluates an easing curve at t in [0, 1].
float Evaluate(Ease ease, float t);

/// A handle to a tween or a sequence (a slot and a generation); stale handles do nothing.
/// Tweens run in scaled time after the frame's updates, unless SetUpdate(true) makes them unscaled.
///
/// Life: a tween is linked to its target and killed quietly when the target is destroyed; a
/// sequence without a target of its own is linked to its children's targets (it ends when all
/// of them are gone). When a scene unloads, every tween not linked to an object kept across loads
/// (DontDestroyOnLoad) is killed, so a setter never runs on the scene it came from. A numeric
/// tween or a callback sequence that belongs to an object says so:
///   DOTween::To(getter, setter, 1.0f, 0.5f).SetTarget(this);
/// Each loop of a looping sequence runs its end: the callbacks at its end and its children's
/// completions.
class Tween {
public:
    Tween() = default;
    Tween& SetEase(Ease e);
    /// -1 loops forever.
    Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
    Tween& SetDelay(float seconds);
    Tween& SetUpdate(bool unscaledTime);
    /// The object the tween belongs to: DOTween::Kill(target) finds it, and it dies with it.
    Tween& SetTarget(const Object* target);
    /// Values are relative to the start value.
    Tween& SetRelative(bool relative = true);
    Tween& OnComplete(std::function<void()> fn);
    Tween& OnUpdate(std::function<void()> fn);
    Tween& OnKill(std::function<void()> fn);
    void Pause();
    void Play();
    void Restart();
    /// Kills it; with complete = true it first jumps to its end (and calls OnComplete).
    void Kill(bool complete = false);
    void Complete();
    bool IsActive() const;
    bool IsPlaying() const;
    bool IsComplete() const;
    float Duration(bool includeLoops = true) const;
    float Elapsed() const;
    explicit operator bool() const { return IsActive(); }

    // sequences
    Tween& Append(Tween t);
    Tween& Join(Tween t);
    Tween& Insert(float atPosition, Tween t);
    Tween& Prepend(Tween t);
    Tween& AppendCallback(std::function<void()> fn);
    Tween& InsertCallback(float atPosition, std::function<void()> fn);
    Tween& AppendInterval(float seconds);
    Tween& PrependInterval(float seconds);

    uint32_t slot = 0, gen = 0;
};
using Sequence = Tween;

/// The tween library: creation, kill by target, global queries.
/// A tween made while the tweens are being stepped (from an OnComplete, say) takes its first step
/// next frame, so a chain of short tweens advances one link a frame.
class DOTween {
public:
    /// A numeric tween with a getter and a setter; the start value is read when it starts.
    static Tween To(std::function<float()> getter, std::function<void(float)> setter, float endValue, float duration);
    static Tween To(std::function<Vector3()> getter, std::function<void(Vector3)> setter, Vector3 endValue, float duration);
    static Tween To(std::function<Color()> getter, std::function<void(Color)> setter, Color endValue, float duration);
    /// A tween from `from` to `to` that calls `setter` every step (no getter).
    static Tween Virtual(float from, float to, float duration, std::function<void(float)> setter);
    static Tween Sequence();
    /// Kills every tween whose target is `target`; returns how many.
    static int Kill(const Object* target, bool complete = false);
    static int KillAll(bool complete = false);
    static int Pause(const Object* target);
    static int Play(const Object* target);
    static int ActiveCount();
    /// True when some tween with this target is active (playing or paused).
    static bool IsTweening(const Object* target);
    /// Advances every tween (the runtime does this each frame; tests may call it).
    static void Step(float scaledDt, float unscaledDt);
};

// transform tweens; their target is the transform (so DOTween::Kill(transform) stops them)
Tween DOMove(Transform* t, const Vector3& to, float duration);
Tween DOLocalMove(Transform* t, const Vector3& to, float duration);
Tween DOMoveX(Transform* t, float to, float duration);
Tween DOMoveY(Transform* t, float to, float duration);
Tween DOMoveZ(Transform* t, float to, float duration);
Tween DOLocalMoveX(Transform* t, float to, float duration);
Tween DOLocalMoveY(Transform* t, float to, float duration);
Tween DOLocalMoveZ(Transform* t, float to, float duration);
Tween DOLocalRotateQuaternion(Transform* t, const Quaternion& to, float duration);
Tween DORotate(Transform* t, const Vector3& eulerTo, float duration);
Tween DOLocalRotate(Transform* t, const Vector3& eulerTo, float duration);
Tween DORotateQuaternion(Transform* t, const Quaternion& to, float duration);
Tween DOScale(Transform* t, const Vector3& to, float duration);
Tween DOScale(Transform* t, float to, float duration);
Tween DOPunchScale(Transform* t, const Vector3& punch, float duration, int vibrato = 10, float elasticity = 1.0f);
Tween DOShakePosition(Transform* t, float duration, float strength = 1.0f, int vibrato = 10);

}  // namespace eng
