#pragma once
// The system that steps tweens and sequences: internal to the tween library and the frame order.
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/core/Runtime.h"
#include "engine/tween/Tween.h"

namespace eng {
class Transform;
namespace tweens {

/// One entry of a sequence: a child tween, or a callback (gen 0).
struct Item {
    float at = 0;
    uint32_t slot = 0, gen = 0;
    std::function<void()> cb;
    bool begun = false, done = false;
};

struct Core {
    uint32_t gen = 0;
    bool alive = false, playing = true, started = false, complete = false;
    bool isSequence = false, inSequence = false, unscaled = false, relative = false;
    bool bornInStep = false;  // made while the tweens were stepping: first step next frame
    float duration = 0, delay = 0, delayElapsed = 0, elapsed = 0;
    int loops = 1;
    LoopType loopType = LoopType::Restart;
    Ease ease = Ease::OutQuad;
    ObjectId target;          // the tween's link: it dies with this object
    uint32_t onUpdateSets = 0;  // counts OnUpdate calls, so a callback that replaces itself keeps the new one
    /// A move or scale of one transform, kept in the tween itself: the commonest tweens (a
    /// knock-back, a marker growing) are made and run without a heap allocation.
    enum class Channel : uint8_t { None, Position, LocalPosition, LocalScale };
    Channel channel = Channel::None;
    Ref<Transform> channelTarget;
    Vector3 channelFrom{0}, channelTo{0};
    std::function<void()> startFn;
    std::function<void(float)> apply;
    std::function<void()> onComplete, onUpdate, onKill;
    std::vector<Item> items;
};

}  // namespace tweens

/// Steps every tween once a frame after the routines. A tween dies with its target (a sequence
/// without one when all its children's targets are gone); what is not linked to an object kept across scene loads
/// is killed when a scene unloads.
class TweenSystem : public Subsystem {
public:
    void Update(float dt) override;
    void OnSceneUnload() override;

    void StepAll(float scaledDt, float unscaledDt);
    tweens::Core* Get(uint32_t slot, uint32_t gen) {
        if (slot >= pool.size()) return nullptr;
        tweens::Core& c = pool[slot];
        return (c.alive && c.gen == gen) ? &c : nullptr;
    }
    const tweens::Core* Find(uint32_t slot, uint32_t gen) const {
        return slot < pool.size() && pool[slot].alive && pool[slot].gen == gen ? &pool[slot] : nullptr;
    }
    Tween Make();
    /// Kills a tween and its children; `callKill` runs its OnKill.
    void Release(uint32_t slot, bool callKill);
    float TotalDuration(const tweens::Core& c) const;
    /// Sets a tween (or sequence) to total position `pos`; true when it reached its end.
    bool Goto(uint32_t slot, float pos);
    bool Advance(uint32_t slot, float dt);
    void Finish(uint32_t slot);

    std::vector<tweens::Core> pool;
    std::vector<uint32_t> freeSlots;
    bool stepping = false;

private:
    /// Shows loop `loop` at `local` (0..1 of one loop) and, for a sequence, runs what is due.
    /// False when the tween was killed meanwhile.
    bool Apply(uint32_t slot, int loop, float local);
    /// True when the tween's target is gone (a sequence without one: all its children's targets).
    bool LinkGone(const tweens::Core& c) const;
    bool HasLink(const tweens::Core& c) const;
    /// Linked to an object kept across scene loads (a sequence: through one of its children).
    bool LinkedToKept(const tweens::Core& c) const;
};

}  // namespace eng
