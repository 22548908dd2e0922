/*
 * Runs time-based animations out of a pool of slots that callers reach through small
 * slot-and-generation handles. Each frame StepAll walks the top-level tweens, Advance uses up the
 * delay and moves the clock, Goto turns the elapsed time into a loop number and a 0..1 position,
 * and Apply writes the value or drives a sequence's children. User callbacks can kill tweens or
 * make new ones in the middle of a step, so a Core pointer is looked up again by slot and
 * generation after such a call. A tween takes its start value when it is first applied, not when
 * it is created. It ends through Finish when its time is up, or through Release when it is killed,
 * its target is gone or its scene unloads.
 */
#include "engine/tween/Tween.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/tween/TweenSystem.h"

namespace eng {
using tweens::Core;
using tweens::Item;

// Time is clamped to 0..1 but the result is not: the Back and Elastic curves leave that range on
// purpose, so setters must accept values slightly outside start and end. OutQuad at 0.5 gives 1 -
// 0.5 * 0.5 = 0.75.
float Evaluate(Ease e, float t) {
    t = math::Clamp01(t);
    const float pi = math::Pi;
    switch (e) {
        case Ease::Linear: return t;
        case Ease::InSine: return 1 - std::cos(t * pi / 2);
        case Ease::OutSine: return std::sin(t * pi / 2);
        case Ease::InOutSine: return -(std::cos(pi * t) - 1) / 2;
        case Ease::InQuad: return t * t;
        case Ease::OutQuad: return 1 - (1 - t) * (1 - t);
        case Ease::InOutQuad: return t < 0.5f ? 2 * t * t : 1 - std::pow(-2 * t + 2, 2.0f) / 2;
        case Ease::InCubic: return t * t * t;
        case Ease::OutCubic: return 1 - std::pow(1 - t, 3.0f);
        case Ease::InOutCubic: return t < 0.5f ? 4 * t * t * t : 1 - std::pow(-2 * t + 2, 3.0f) / 2;
        case Ease::InBack: { const float c1 = 1.70158f, c3 = c1 + 1; return c3 * t * t * t - c1 * t * t; }
        case Ease::OutBack: { const float c1 = 1.70158f, c3 = c1 + 1; return 1 + c3 * std::pow(t - 1, 3.0f) + c1 * std::pow(t - 1, 2.0f); }
        case Ease::InOutBack: {
            const float c2 = 1.70158f * 1.525f;
            return t < 0.5f ? (std::pow(2 * t, 2.0f) * ((c2 + 1) * 2 * t - c2)) / 2
                            : (std::pow(2 * t - 2, 2.0f) * ((c2 + 1) * (t * 2 - 2) + c2) + 2) / 2;
        }
        // Four parabolas that meet at height 1. Since d1 squared equals n1, the first reaches
        // exactly 1 at t = 1/d1; the second dips to 0.75 at t = 1.5/d1 and is back at 1 at 2/d1.
        // The added constants are the low points of the later arcs.
        case Ease::OutBounce: {
            const float n1 = 7.5625f, d1 = 2.75f;
            if (t < 1 / d1) return n1 * t * t;
            if (t < 2 / d1) { t -= 1.5f / d1; return n1 * t * t + 0.75f; }
            if (t < 2.5f / d1) { t -= 2.25f / d1; return n1 * t * t + 0.9375f; }
            t -= 2.625f / d1;
            return n1 * t * t + 0.984375f;
        }
        case Ease::OutElastic: {
            // At t = 1 the formula would give about 1.0005, so the ends are returned as they are
            // and the tween lands exactly on its target.
            if (t == 0 || t == 1) return t;
            return std::pow(2.0f, -10 * t) * std::sin((t * 10 - 0.75f) * (2 * pi / 3)) + 1;
        }
    }
    // Reached only by an ease value outside the switch, which then behaves as linear.
    return t;
}

namespace {
// Across runtimes too, so a handle kept from an earlier run never names a new tween.
uint32_t g_nextGen = 1;
// Most loop ends run in one step before the rest are skipped (a tiny loop under a long frame).
constexpr int kMaxLoopEndsPerStep = 64;

// Needs a live Runtime. The functions that create tweens call it directly, while handles go
// through CoreOf, which checks first.
TweenSystem& Tweens() { return Runtime::Get().System<TweenSystem>(); }

Vector3 ReadChannel(Core::Channel ch, const Transform& tr) {
    switch (ch) {
        case Core::Channel::Position: return tr.position();
        case Core::Channel::LocalPosition: return tr.localPosition();
        case Core::Channel::LocalScale: return tr.localScale();
        case Core::Channel::None: break;
    }
    return Vector3{0};
}
void WriteChannel(Core::Channel ch, Transform& tr, const Vector3& v) {
    switch (ch) {
        case Core::Channel::Position: tr.SetPosition(v); break;
        case Core::Channel::LocalPosition: tr.SetLocalPosition(v); break;
        case Core::Channel::LocalScale: tr.SetLocalScale(v); break;
        case Core::Channel::None: break;
    }
}
// The one way from a handle to its data. It gives null once the tween has ended, its slot has
// passed to another generation or the Runtime is gone, which is why setters on an old handle do
// nothing. Don't keep the pointer across a callback or a Make.
Core* CoreOf(const Tween& t) { return Runtime::Exists() ? Tweens().Get(t.slot, t.gen) : nullptr; }

// An id whose object no longer exists counts as not kept.
bool KeptAcrossLoads(ObjectId id) {
    Object* o = Object::Lookup(id);
    GameObject* g = o ? GameObjectOf(o) : nullptr;
    return g && g->IsPersistent();
}
}  // namespace

// ---------------------------------------------------------------- the system
Tween TweenSystem::Make() {
    // Freed slots are reused last in, first out, and the pool grows only when none is free.
    // Assigning a fresh Core wipes whatever the previous tween left in the slot.
    uint32_t slot;
    if (!freeSlots.empty()) {
        slot = freeSlots.back();
        freeSlots.pop_back();
    } else {
        slot = static_cast<uint32_t>(pool.size());
        pool.emplace_back();
    }
    Core& c = pool[slot];
    c = Core{};
    c.gen = g_nextGen++;
    // Generation 0 is skipped on wrap-around because an Item with gen 0 means a callback rather
    // than a child tween.
    if (g_nextGen == 0) g_nextGen = 1;
    c.alive = true;
    // Marks a tween made while StepAll is running, so that a reused slot further along in the same
    // pass is not stepped at once.
    c.bornInStep = stepping;
    Tween t;
    t.slot = slot;
    t.gen = c.gen;
    return t;
}

// Ends a tween without completing it. The children's kill callbacks run before the tween's own. By
// then the slot is already marked dead and back on the free list, so a callback may kill the same
// tween again without effect, or start a new one that lands in this slot.
void TweenSystem::Release(uint32_t slot, bool callKill) {
    Core& c = pool[slot];
    if (!c.alive) return;
    // children of a sequence go with it
    std::vector<Item> items = std::move(c.items);
    // The items and the kill callback are taken out first, because the callbacks below may reuse
    // this slot or grow the pool, after which `c` must not be read.
    std::function<void()> onKill = std::move(c.onKill);
    c.alive = false;
    c.apply = nullptr;
    c.startFn = nullptr;
    c.onComplete = nullptr;
    c.onUpdate = nullptr;
    freeSlots.push_back(slot);
    for (auto& it : items)
        if (it.gen && Get(it.slot, it.gen)) Release(it.slot, true);
    if (callKill && onKill) onKill();
}

// Covers all loops but not the delay: duration 2 with 3 loops gives 6. A negative loop count is
// endless and gives INFINITY, so callers that store or add the result have to allow for it.
float TweenSystem::TotalDuration(const Core& c) const {
    return c.loops < 0 ? INFINITY : c.duration * static_cast<float>(std::max(1, c.loops));
}

// True when the tween should end because what it animates no longer exists. A target set on the
// tween itself decides alone; children are asked only when it has none. With no link anywhere the
// answer is false, so an unlinked tween is never ended by this check.
bool TweenSystem::LinkGone(const Core& c) const {
    if (c.target) return !Object::Alive(c.target);
    // a sequence of its own is linked to its children's targets: it ends when all of them are gone
    bool linked = false;
    if (c.isSequence)
        for (const Item& it : c.items)
            if (it.gen)
                if (const Core* ch = Find(it.slot, it.gen); ch && HasLink(*ch)) {
                    if (!LinkGone(*ch)) return false;
                    linked = true;
                }
    return linked;
}

// Separates children that say nothing about lifetime from those that do, so an unlinked child
// neither keeps a sequence going nor ends it in LinkGone.
bool TweenSystem::HasLink(const Core& c) const {
    if (c.target) return true;
    if (c.isSequence)
        for (const Item& it : c.items)
            if (it.gen)
                if (const Core* ch = Find(it.slot, it.gen); ch && HasLink(*ch)) return true;
    return false;
}

// For a sequence with no target of its own, one child linked to a persistent object is enough to
// carry the whole sequence across a scene load.
bool TweenSystem::LinkedToKept(const Core& c) const {
    if (c.target) return KeptAcrossLoads(c.target);
    if (c.isSequence)
        for (const Item& it : c.items)
            if (it.gen)
                if (const Core* ch = Find(it.slot, it.gen); ch && LinkedToKept(*ch)) return true;
    return false;
}

// Writes the state for position `local` (0..1) of loop number `loop`. The slot must hold a live
// tween. Returns false when a callback killed that tween, and the caller must then stop touching
// it.
bool TweenSystem::Apply(uint32_t slot, int loop, float local) {
    Core* c = &pool[slot];
    const uint32_t gen = c->gen;
    if (!c->started) {
        // Set before startFn runs and not cleared between loops, so later loops replay from the
        // same captured start value.
        c->started = true;
        if (c->channel != Core::Channel::None) {
            if (Transform* tr = c->channelTarget.get()) c->channelFrom = ReadChannel(c->channel, *tr);
        }
        if (c->startFn) {
            std::function<void()> f = std::move(c->startFn);
            f();
            if (!(c = Get(slot, gen))) return false;
        }
    }
    // Odd loops of a yoyo run backwards: loop 1 at local 0.25 is drawn as 0.75. For a sequence
    // this mirrors the position on its own timeline.
    if (c->loopType == LoopType::Yoyo && (loop & 1)) local = 1 - local;
    if (!c->isSequence) {
        if (c->channel != Core::Channel::None) {
            if (Transform* tr = c->channelTarget.get()) {
                const float e = Evaluate(c->ease, local);
                // A relative target counts from the captured start: start 3 and target 2 end at 5,
                // where an absolute target would end at 2.
                const Vector3 to = c->relative ? c->channelFrom + c->channelTo : c->channelTo;
                WriteChannel(c->channel, *tr, c->channelFrom + (to - c->channelFrom) * e);
            }
            return true;
        }
        if (c->apply) {
            // moved out while it runs: it may kill its own tween or start others (the pool grows)
            std::function<void(float)> f = std::move(c->apply);
            f(Evaluate(c->ease, local));
            if (!(c = Get(slot, gen))) return false;
            // Put back only if the slot is still empty, so a function installed during the call is
            // not overwritten.
            if (!c->apply) c->apply = std::move(f);
        }
        return true;
    }
    // At local 1 this is exactly the sequence's duration, so callbacks placed at its very end
    // still fire.
    const float seqPos = local * c->duration;
    // Walks by index and reads the items again through `c` after each call, because a callback may
    // add items or move the pool and leave the `item` reference dangling.
    for (size_t i = 0; i < c->items.size(); ++i) {
        Item& item = c->items[i];
        if (item.gen == 0) {
            // A callback item fires once per loop, on the first step that reaches its time, even
            // when a long frame jumps well past it. Advance and Restart clear the flag.
            if (item.begun || seqPos < item.at) continue;
            item.begun = true;
            if (item.cb) {
                std::function<void()> f = std::move(item.cb);
                f();
                if (!(c = Get(slot, gen))) return false;
                if (i < c->items.size() && !c->items[i].cb) c->items[i].cb = std::move(f);
            }
            continue;
        }
        // Copied out because `item` may not survive the Goto below.
        const uint32_t childSlot = item.slot, childGen = item.gen;
        if (item.done || seqPos < item.at || !Get(childSlot, childGen)) continue;
        // The child gets time measured from its own start: sequence position 2.5 with the item at
        // 2 puts it at 0.5. Its own clock, delay and playing flag are not consulted here.
        const bool childEnd = Goto(childSlot, seqPos - item.at);
        if (!(c = Get(slot, gen))) return false;
        if (!childEnd) continue;
        // A finished child is left alone for the rest of this loop, so it no longer writes its
        // value over that of a later child on the same property. It stays in the pool until the
        // sequence is released, ready for the next loop.
        c->items[i].done = true;
        if (Core* ch = Get(childSlot, childGen); ch && ch->onComplete) {
            // kept for the next loop of the sequence
            std::function<void()> f = std::move(ch->onComplete);
            f();
            if (!(c = Get(slot, gen))) return false;
            if (Core* back = Get(childSlot, childGen); back && !back->onComplete) back->onComplete = std::move(f);
        }
    }
    return true;
}

// Places the tween at an absolute time counted over all loops, ignoring any delay, and applies it.
// Returns true when the end is reached or when the tween died on the way, so a caller has to look
// the tween up again before finishing it.
bool TweenSystem::Goto(uint32_t slot, float pos) {
    Core* c = &pool[slot];
    const uint32_t gen = c->gen;
    const float total = TotalDuration(*c);
    // frame times summed as floats fall a hair short (sixty 1/60 s frames make 0.9999997 s): a
    // tween ends on the frame its time is up, not one frame later
    const bool end = c->loops >= 0 && pos >= total - (total * 1e-5f + 1e-6f);
    if (end) pos = total;
    // A zero duration has no fraction to compute, so such a tween goes straight to its end value.
    float local = 1;
    int loop = 0;
    if (c->duration > 0) {
        loop = static_cast<int>(std::floor(pos / c->duration));
        float rem = pos - static_cast<float>(loop) * c->duration;
        // With duration 2 and 3 loops, position 6 would floor to loop 3 with remainder 0, the
        // start of a loop that does not exist. Pinning it to loop 2 at its full length gives local
        // 1, the end of the last loop.
        if (end && c->loops > 0) {
            loop = c->loops - 1;
            rem = c->duration;
        }
        local = rem / c->duration;
    }
    if (!Apply(slot, loop, local)) return true;
    return Get(slot, gen) ? end : true;
}

// Moves the tween's clock by one frame and applies the result; true means it has ended or died.
bool TweenSystem::Advance(uint32_t slot, float dt) {
    Core& c = pool[slot];
    if (c.delayElapsed < c.delay) {
        c.delayElapsed += dt;
        if (c.delayElapsed < c.delay) return false;
        // Only the time beyond the delay counts: delay 0.5 with 0.4 already waited and a frame of
        // 0.2 leaves 0.1 to play.
        dt = c.delayElapsed - c.delay;
    }
    const uint32_t gen = c.gen;
    const float before = c.elapsed;
    c.elapsed += dt;
    // a looping sequence runs the end of every loop it passed (its last callbacks, its children's
    // completions), then starts over; the end of the last loop is the sequence's own end
    if (c.isSequence && c.duration > 0) {
        const int from = static_cast<int>(std::floor(before / c.duration));
        int to = static_cast<int>(std::floor(c.elapsed / c.duration));
        // Leaves the end of the last loop to Goto, which reports it as the end of the whole
        // sequence.
        if (c.loops >= 0) to = std::min(to, c.loops - 1);
        // With duration 1, going from 0.9 to 1.2 runs the end of loop 0 here, and Goto then places
        // loop 1 at 0.2. If one step jumps from loop 0 to loop 100, only the ends of loops 36 to
        // 99 run.
        for (int loop = std::max(from, to - kMaxLoopEndsPerStep); loop < to; ++loop) {
            if (!Apply(slot, loop, 1.0f)) return true;
            // Lets every callback and child play again in the next loop. The sequence is fetched
            // from the pool again because Apply may have grown it.
            for (Item& it : pool[slot].items) it.begun = it.done = false;
        }
    }
    if (!Get(slot, gen)) return true;
    return Goto(slot, pool[slot].elapsed);
}

// Natural end: the completion callback runs first, while the handle is still active and already
// reads as complete, then the kill callback through Release. The tween is released even if its
// completion callback restarted it.
void TweenSystem::Finish(uint32_t slot) {
    Core& c = pool[slot];
    const uint32_t gen = c.gen;
    c.complete = true;
    std::function<void()> done = std::move(c.onComplete);
    if (done) done();
    if (Get(slot, gen)) Release(slot, true);
}

void TweenSystem::Update(float dt) { StepAll(dt, Time::unscaledDeltaTime()); }

// Steps every playing top-level tween once. Children are skipped because their sequence drives
// them on its own clock, so whether scaled or unscaled time applies is decided by the sequence.
void TweenSystem::StepAll(float scaledDt, float unscaledDt) {
    // a tween made by a callback during this pass starts next frame, whatever slot it landed in
    stepping = true;
    // Fixed before the loop, so slots added by callbacks during the pass are not visited;
    // bornInStep covers new tweens that land in reused slots.
    const size_t n = pool.size();
    for (uint32_t i = 0; i < n; ++i) {
        Core& c = pool[i];
        if (!c.alive || c.inSequence || !c.playing || c.bornInStep) continue;
        const uint32_t gen = c.gen;
        if (LinkGone(c)) {
            Release(i, true);
            continue;
        }
        const bool end = Advance(i, c.unscaled ? unscaledDt : scaledDt);
        Core* cc = Get(i, gen);
        if (!cc) continue;
        // Runs after the new value is written and before any completion, and also on frames spent
        // waiting out the delay.
        if (cc->onUpdate) {
            // run in place of a copy (a copy of a large capture allocates); a callback that sets
            // a new OnUpdate keeps the new one
            const uint32_t sets = cc->onUpdateSets;
            std::function<void()> f = std::move(cc->onUpdate);
            f();
            if (!(cc = Get(i, gen))) continue;
            // Comparing the counter instead of testing for an empty function also respects a
            // callback that cleared OnUpdate: the count has changed, so the old one is not put
            // back.
            if (cc->onUpdateSets == sets) cc->onUpdate = std::move(f);
        }
        if (end) Finish(i);
    }
    stepping = false;
    for (auto& c : pool) c.bornInStep = false;
}

// Ends every tween not tied to a persistent object, including those with no target at all. The
// size is read anew each round, so tweens that kill callbacks append to the pool are ended too.
void TweenSystem::OnSceneUnload() {
    for (uint32_t i = 0; i < pool.size(); ++i) {
        const Core& c = pool[i];
        if (c.alive && !c.inSequence && !LinkedToKept(c)) Release(i, true);
    }
}

// ---------------------------------------------------------------- handle
Tween& Tween::SetEase(Ease e) { if (Core* c = CoreOf(*this)) c->ease = e; return *this; }
// Zero is stored as one loop; a negative count repeats until the tween is killed.
Tween& Tween::SetLoops(int loops, LoopType type) {
    if (Core* c = CoreOf(*this)) { c->loops = loops == 0 ? 1 : loops; c->loopType = type; }
    return *this;
}
Tween& Tween::SetDelay(float s) { if (Core* c = CoreOf(*this)) c->delay = s; return *this; }
Tween& Tween::SetUpdate(bool u) { if (Core* c = CoreOf(*this)) c->unscaled = u; return *this; }
// The target serves as both lifetime link and search key: the tween is released once the object is
// gone, and DOTween::Kill, Pause and Play find it by this id. Null removes the link.
Tween& Tween::SetTarget(const Object* t) { if (Core* c = CoreOf(*this)) c->target = t ? t->Id() : ObjectId{}; return *this; }
Tween& Tween::SetRelative(bool r) { if (Core* c = CoreOf(*this)) c->relative = r; return *this; }
Tween& Tween::OnComplete(std::function<void()> fn) { if (Core* c = CoreOf(*this)) c->onComplete = std::move(fn); return *this; }
Tween& Tween::OnUpdate(std::function<void()> fn) {
    if (Core* c = CoreOf(*this)) {
        c->onUpdate = std::move(fn);
        // Lets StepAll notice that the callback was replaced while it was running.
        c->onUpdateSets++;
    }
    return *this;
}
Tween& Tween::OnKill(std::function<void()> fn) { if (Core* c = CoreOf(*this)) c->onKill = std::move(fn); return *this; }
void Tween::Pause() { if (Core* c = CoreOf(*this)) c->playing = false; }
void Tween::Play() { if (Core* c = CoreOf(*this)) c->playing = true; }
// Rewinds to the start value taken the first time and waits out the delay again. The Goto shows
// the first frame immediately, so a tween that has not started yet captures its start value here,
// before its delay.
void Tween::Restart() {
    if (Core* c = CoreOf(*this)) {
        c->elapsed = 0;
        c->delayElapsed = 0;
        c->playing = true;
        for (auto& it : c->items) { it.begun = false; it.done = false; }
        Tweens().Goto(slot, 0);
    }
}
void Tween::Kill(bool complete) {
    Core* c = CoreOf(*this);
    if (!c) return;
    if (complete) { Complete(); return; }
    Tweens().Release(slot, true);
}
// Jumps to the final value and finishes, skipping what is left of the delay. An endless tween has
// no final value, so it is only killed and its completion callback does not run.
void Tween::Complete() {
    Core* c = CoreOf(*this);
    if (!c || c->loops < 0) { if (c && c->loops < 0) Tweens().Release(slot, true); return; }
    auto& s = Tweens();
    c->delayElapsed = c->delay;
    c->elapsed = s.TotalDuration(*c);
    // May run callbacks that kill this tween, hence the lookup before Finish.
    s.Goto(slot, c->elapsed);
    if (s.Get(slot, gen)) s.Finish(slot);
}
bool Tween::IsActive() const { return CoreOf(*this) != nullptr; }
bool Tween::IsPlaying() const { Core* c = CoreOf(*this); return c && c->playing; }
// A handle whose tween is gone reads as complete, whether it finished or was killed.
bool Tween::IsComplete() const { Core* c = CoreOf(*this); return c ? c->complete : true; }
float Tween::Duration(bool includeLoops) const {
    Core* c = CoreOf(*this);
    if (!c) return 0;
    return includeLoops ? Tweens().TotalDuration(*c) : c->duration;
}
float Tween::Elapsed() const { Core* c = CoreOf(*this); return c ? c->elapsed : 0; }

namespace {
// Adds a child tween or a callback at time `at` and stretches the sequence to cover it. Length,
// loops and delay of the child are read now, so set them before adding it.
void AddItem(Tween& seq, float at, Tween child, std::function<void()> cb) {
    Core* s = CoreOf(seq);
    if (!s || !s->isSequence) return;
    Item it;
    it.at = at;
    float end = at;
    if (Core* ch = CoreOf(child)) {
        ch->inSequence = true;
        it.slot = child.slot;
        it.gen = child.gen;
        end = at + ch->delay + Tweens().TotalDuration(*ch);
        // Goto knows nothing of delays, so the child's delay becomes part of its start time: added
        // at 2 with delay 0.5 and duration 1, it starts at 2.5 and the sequence lasts at least
        // 3.5.
        if (ch->delay > 0) { it.at += ch->delay; ch->delay = 0; }
    }
    it.cb = std::move(cb);
    s = CoreOf(seq);
    s->items.push_back(std::move(it));
    // An endless child does not lengthen the sequence; it plays for as long as the rest of the
    // sequence lasts.
    if (std::isfinite(end) && end > s->duration) s->duration = end;
}
}  // namespace

Tween& Tween::Append(Tween t) { Core* s = CoreOf(*this); if (s) AddItem(*this, s->duration, t, {}); return *this; }
Tween& Tween::Join(Tween t) {
    Core* s = CoreOf(*this);
    if (!s) return *this;
    float at = 0;
    // Items stay in the order they were added, not in time order, so this is the newest item even
    // if Insert placed it early. Any delay it had is already part of its time; an empty sequence
    // gives 0.
    for (auto& it : s->items) at = it.at;  // start of the last added item
    AddItem(*this, at, t, {});
    return *this;
}
Tween& Tween::Insert(float at, Tween t) { AddItem(*this, at, t, {}); return *this; }
Tween& Tween::Prepend(Tween t) {
    Core* s = CoreOf(*this);
    Core* ch = CoreOf(t);
    if (!s || !ch) return *this;
    float d = Tweens().TotalDuration(*ch);
    // Makes room at the front: items at 0 and 1 with a prepended child of length 0.5 move to 0.5
    // and 1.5, and the total grows by 0.5.
    for (auto& it : s->items) it.at += d;
    s->duration += d;
    AddItem(*this, 0, t, {});
    return *this;
}
Tween& Tween::AppendCallback(std::function<void()> fn) { Core* s = CoreOf(*this); if (s) AddItem(*this, s->duration, {}, std::move(fn)); return *this; }
Tween& Tween::InsertCallback(float at, std::function<void()> fn) { AddItem(*this, at, {}, std::move(fn)); return *this; }
// A gap is nothing but extra length: the next Append starts at the new duration. Negative values
// are ignored.
Tween& Tween::AppendInterval(float sec) { if (Core* s = CoreOf(*this)) s->duration += std::max(0.0f, sec); return *this; }
Tween& Tween::PrependInterval(float sec) {
    if (Core* s = CoreOf(*this)) {
        for (auto& it : s->items) it.at += sec;
        s->duration += sec;
    }
    return *this;
}

// ---------------------------------------------------------------- creation
namespace {
// Builds a tween from a getter and a setter. Both closures share one St, so the start value that
// startFn stores on the first apply is the one every later step blends from; anything that moves
// the value during the delay is therefore respected.
template <class V, class Lerp>
Tween MakeTo(std::function<V()> getter, std::function<void(V)> setter, V endValue, float duration, Lerp lerp) {
    Tween t = Tweens().Make();
    Core* c = Tweens().Get(t.slot, t.gen);
    c->duration = std::max(0.0f, duration);
    struct St { V from{}; V to{}; };
    auto st = std::make_shared<St>();
    st->to = endValue;
    uint32_t slot = t.slot, gen = t.gen;
    c->startFn = [st, getter, slot, gen, endValue] {
        st->from = getter();
        // Looked up again because the getter is user code and may have ended the tween or grown
        // the pool. Relative is read only at this moment, so setting it after the start changes
        // nothing for this kind of tween.
        Core* cc = Tweens().Get(slot, gen);
        if (cc && cc->relative) st->to = st->from + endValue;
    };
    c->apply = [st, setter, lerp](float e) { setter(lerp(st->from, st->to, e)); };
    return t;
}
}  // namespace

Tween DOTween::To(std::function<float()> g, std::function<void(float)> s, float end, float d) {
    return MakeTo<float>(std::move(g), std::move(s), end, d, [](float a, float b, float e) { return a + (b - a) * e; });
}
Tween DOTween::To(std::function<Vector3()> g, std::function<void(Vector3)> s, Vector3 end, float d) {
    return MakeTo<Vector3>(std::move(g), std::move(s), end, d, [](Vector3 a, Vector3 b, float e) { return a + (b - a) * e; });
}
// Blends all four channels, alpha included. The end colour is absolute; the relative flag plays no
// part.
Tween DOTween::To(std::function<Color()> g, std::function<void(Color)> s, Color end, float d) {
    Tween t = Tweens().Make();
    Core* c = Tweens().Get(t.slot, t.gen);
    c->duration = std::max(0.0f, d);
    auto from = std::make_shared<Color>();
    c->startFn = [from, g] { *from = g(); };
    c->apply = [from, s, end](float e) {
        const Color& a = *from;
        s(Color{a.r + (end.r - a.r) * e, a.g + (end.g - a.g) * e, a.b + (end.b - a.b) * e, a.a + (end.a - a.a) * e});
    };
    return t;
}
// Both ends are known up front, so nothing is read at the start. With 0 and 1 as the ends the
// setter receives the eased progress itself, which the rotation, punch and shake tweens below
// build on.
Tween DOTween::Virtual(float from, float to, float duration, std::function<void(float)> setter) {
    Tween t = Tweens().Make();
    Core* c = Tweens().Get(t.slot, t.gen);
    c->duration = std::max(0.0f, duration);
    c->ease = Ease::Linear;
    c->apply = [from, to, setter](float e) { setter(from + (to - from) * e); };
    return t;
}
// Starts with zero length and grows as items are added. Apply runs its timeline linearly, and each
// child applies its own ease.
Tween DOTween::Sequence() {
    Tween t = Tweens().Make();
    Core* c = Tweens().Get(t.slot, t.gen);
    c->isSequence = true;
    c->ease = Ease::Linear;
    return t;
}

namespace {
/// Runs `fn` on every top-level tween (not a sequence's child) that `match` accepts; returns how many.
template <class Match, class Fn>
int ForEachTopLevel(Match match, Fn fn) {
    if (!Runtime::Exists()) return 0;
    auto& s = Tweens();
    int n = 0;
    // The size is read each round because `fn` may run kill callbacks that create tweens. `c` is
    // not used after `fn`, which may have released it.
    for (uint32_t i = 0; i < s.pool.size(); ++i) {
        Core& c = s.pool[i];
        if (!c.alive || c.inSequence || !match(c)) continue;
        Tween h;
        h.slot = i;
        h.gen = c.gen;
        fn(h, c);
        ++n;
    }
    return n;
}
}  // namespace

// Compares the tween's own target only: children of sequences are passed over, and a sequence
// matches only if SetTarget was called on the sequence itself.
int DOTween::Kill(const Object* target, bool complete) {
    if (!target) return 0;
    return ForEachTopLevel([id = target->Id()](const Core& c) { return c.target == id; },
                           [complete](Tween& h, Core&) { h.Kill(complete); });
}
int DOTween::KillAll(bool complete) {
    return ForEachTopLevel([](const Core&) { return true; }, [complete](Tween& h, Core&) { h.Kill(complete); });
}
int DOTween::Pause(const Object* target) {
    if (!target || !Runtime::Exists()) return 0;
    int n = 0;
    for (auto& c : Tweens().pool)
        if (c.alive && c.target == target->Id()) { c.playing = false; ++n; }
    return n;
}
int DOTween::Play(const Object* target) {
    if (!target || !Runtime::Exists()) return 0;
    int n = 0;
    for (auto& c : Tweens().pool)
        if (c.alive && c.target == target->Id()) { c.playing = true; ++n; }
    return n;
}
// Counts every live slot, so a sequence with two children counts as three, and paused tweens are
// included.
int DOTween::ActiveCount() {
    if (!Runtime::Exists()) return 0;
    int n = 0;
    for (auto& c : Tweens().pool) n += c.alive ? 1 : 0;
    return n;
}
// Also true for paused tweens, those still in their delay and children of sequences.
bool DOTween::IsTweening(const Object* target) {
    if (!target || !Runtime::Exists()) return false;
    for (auto& c : Tweens().pool)
        if (c.alive && c.target == target->Id()) return true;
    return false;
}
// Advances all tweens by times the caller chooses, without reading the engine clock as Update
// does.
void DOTween::Step(float scaledDt, float unscaledDt) { Tweens().StepAll(scaledDt, unscaledDt); }

// ---------------------------------------------------------------- transform tweens
namespace {
// Links the tween to the Transform, so it ends along with it and DOTween::Kill finds it when given
// this same Transform.
Tween Targeted(Tween t, Transform* tr) { return t.SetTarget(tr); }
}  // namespace

#define BB_TR_GUARD(tr) if (!(tr)) return Tween{}
namespace {
// Position and scale tweens store an enum and plain vectors instead of closures; Apply reads the
// start and writes the result through ReadChannel and WriteChannel.
Tween OnChannel(Transform* tr, Core::Channel ch, const Vector3& to, float d) {
    Tween t = Tweens().Make();
    Core* c = Tweens().Get(t.slot, t.gen);
    c->duration = std::max(0.0f, d);
    c->channel = ch;
    c->channelTarget = tr;
    c->channelTo = to;
    return Targeted(t, tr);
}
}  // namespace

Tween DOMove(Transform* tr, const Vector3& to, float d) {
    BB_TR_GUARD(tr);
    return OnChannel(tr, Core::Channel::Position, to, d);
}
Tween DOLocalMove(Transform* tr, const Vector3& to, float d) {
    BB_TR_GUARD(tr);
    return OnChannel(tr, Core::Channel::LocalPosition, to, d);
}
// Each step reads the whole position back and replaces a single axis, so X, Y and Z tweens can run
// together on one Transform. DOMove writes all three axes and would override them.
Tween DOMoveX(Transform* tr, float to, float d) {
    BB_TR_GUARD(tr);
    Ref<Transform> r(tr);
    return Targeted(DOTween::To([r] { return r ? r->position().x : 0.0f; },
                                [r](float v) { if (r) { Vector3 p = r->position(); p.x = v; r->SetPosition(p); } }, to, d), tr);
}
Tween DOMoveY(Transform* tr, float to, float d) {
    BB_TR_GUARD(tr);
    Ref<Transform> r(tr);
    return Targeted(DOTween::To([r] { return r ? r->position().y : 0.0f; },
                                [r](float v) { if (r) { Vector3 p = r->position(); p.y = v; r->SetPosition(p); } }, to, d), tr);
}
Tween DOMoveZ(Transform* tr, float to, float d) {
    BB_TR_GUARD(tr);
    Ref<Transform> r(tr);
    return Targeted(DOTween::To([r] { return r ? r->position().z : 0.0f; },
                                [r](float v) { if (r) { Vector3 p = r->position(); p.z = v; r->SetPosition(p); } }, to, d), tr);
}
Tween DOLocalMoveX(Transform* tr, float to, float d) {
    BB_TR_GUARD(tr);
    Ref<Transform> r(tr);
    return Targeted(DOTween::To([r] { return r ? r->localPosition().x : 0.0f; },
                                [r](float v) { if (r) { Vector3 p = r->localPosition(); p.x = v; r->SetLocalPosition(p); } }, to, d), tr);
}
Tween DOLocalMoveZ(Transform* tr, float to, float d) {
    BB_TR_GUARD(tr);
    Ref<Transform> r(tr);
    return Targeted(DOTween::To([r] { return r ? r->localPosition().z : 0.0f; },
                                [r](float v) { if (r) { Vector3 p = r->localPosition(); p.z = v; r->SetLocalPosition(p); } }, to, d), tr);
}
// Turns along the arc between two rotations with slerp on the eased progress. `from` is filled by
// startFn, which Apply runs before the first write.
Tween DOLocalRotateQuaternion(Transform* tr, const Quaternion& to, float d) {
    BB_TR_GUARD(tr);
    Ref<Transform> r(tr);
    auto from = std::make_shared<Quaternion>();
    Tween t = DOTween::Virtual(0, 1, d, [r, from, to](float e) { if (r) r->SetLocalRotation(glm::slerp(*from, to, e)); });
    Core* c = CoreOf(t);
    // Replaces the linear ease that Virtual set; a later SetEase by the caller still takes effect.
    c->ease = Ease::OutQuad;
    c->startFn = [r, from] { if (r) *from = r->localRotation(); };
    return Targeted(t, tr);
}
Tween DOLocalMoveY(Transform* tr, float to, float d) {
    BB_TR_GUARD(tr);
    Ref<Transform> r(tr);
    return Targeted(DOTween::To([r] { return r ? r->localPosition().y : 0.0f; },
                                [r](float v) { if (r) { Vector3 p = r->localPosition(); p.y = v; r->SetLocalPosition(p); } }, to, d), tr);
}
Tween DORotateQuaternion(Transform* tr, const Quaternion& to, float d) {
    BB_TR_GUARD(tr);
    Ref<Transform> r(tr);
    auto from = std::make_shared<Quaternion>();
    Tween t = DOTween::Virtual(0, 1, d, [r, from, to](float e) { if (r) r->SetRotation(glm::slerp(*from, to, e)); });
    Core* c = CoreOf(t);  // read the start rotation when the tween starts
    c->ease = Ease::OutQuad;
    c->startFn = [r, from] { if (r) *from = r->rotation(); };
    return Targeted(t, tr);
}
// Blends each axis by itself and rebuilds the rotation from the three angles, so the path can
// differ from the single arc of DORotateQuaternion.
Tween DORotate(Transform* tr, const Vector3& euler, float d) {
    // Euler targets turn through the angle difference per axis, as the numbers say
    BB_TR_GUARD(tr);
    Ref<Transform> r(tr);
    auto from = std::make_shared<Vector3>();
    Tween t = DOTween::Virtual(0, 1, d, [r, from, euler](float e) {
        if (!r) return;
        Vector3 a = *from, out;
        for (int i = 0; i < 3; ++i) out[i] = a[i] + math::DeltaAngle(a[i], euler[i]) * e;
        r->SetRotation(math::Euler(out));
    });
    Core* c = CoreOf(t);
    c->ease = Ease::OutQuad;
    c->startFn = [r, from] { if (r) *from = r->eulerAngles(); };
    return Targeted(t, tr);
}
Tween DOLocalRotate(Transform* tr, const Vector3& euler, float d) {
    BB_TR_GUARD(tr);
    Ref<Transform> r(tr);
    auto from = std::make_shared<Vector3>();
    Tween t = DOTween::Virtual(0, 1, d, [r, from, euler](float e) {
        if (!r) return;
        Vector3 a = *from, out;
        for (int i = 0; i < 3; ++i) out[i] = a[i] + math::DeltaAngle(a[i], euler[i]) * e;
        r->SetLocalRotation(math::Euler(out));
    });
    Core* c = CoreOf(t);
    c->ease = Ease::OutQuad;
    c->startFn = [r, from] { if (r) *from = r->localEulerAngles(); };
    return Targeted(t, tr);
}
Tween DOScale(Transform* tr, const Vector3& to, float d) {
    BB_TR_GUARD(tr);
    return OnChannel(tr, Core::Channel::LocalScale, to, d);
}
Tween DOScale(Transform* tr, float to, float d) { return DOScale(tr, Vector3{to}, d); }
// Swings the scale around its start value and returns to it. `vibrato` is the number of half
// waves, at least one. With vibrato 1 and elasticity 1, halfway gives sin(pi/2) * 0.5, so the
// scale is base plus half the punch.
Tween DOPunchScale(Transform* tr, const Vector3& punch, float d, int vibrato, float elasticity) {
    BB_TR_GUARD(tr);
    Ref<Transform> r(tr);
    auto base = std::make_shared<Vector3>();
    Tween t = DOTween::Virtual(0, 1, d, [r, base, punch, vibrato, elasticity](float e) {
        if (!r) return;
        // Falls to 0 at the end, so the last write restores the base scale whatever the wave is
        // doing.
        float decay = 1 - e;
        float wave = std::sin(e * math::Pi * static_cast<float>(std::max(1, vibrato))) * decay * std::max(0.1f, elasticity);
        r->SetLocalScale(*base + punch * wave);
    });
    Core* c = CoreOf(t);
    c->startFn = [r, base] { if (r) *base = r->localScale(); };
    return Targeted(t, tr);
}
// Offsets the local position from where it was at the start, so other changes to it are
// overwritten while the shake runs. The strength fades to 0, which puts the object back on its
// base.
Tween DOShakePosition(Transform* tr, float d, float strength, int vibrato) {
    BB_TR_GUARD(tr);
    Ref<Transform> r(tr);
    auto base = std::make_shared<Vector3>();
    Tween t = DOTween::Virtual(0, 1, d, [r, base, strength, vibrato](float e) {
        if (!r) return;
        float k = (1 - e) * strength;
        // `vibrato` full turns for x over the whole duration. The y part runs 1.3 times as fast at
        // half the strength, so the motion doesn't trace one fixed loop; z stays at its base.
        float ph = e * math::Pi * 2 * static_cast<float>(std::max(1, vibrato));
        r->SetLocalPosition(*base + Vector3{std::sin(ph) * k, std::cos(ph * 1.3f) * k * 0.5f, 0});
    });
    Core* c = CoreOf(t);
    c->startFn = [r, base] { if (r) *base = r->localPosition(); };
    return Targeted(t, tr);
}

}  // namespace eng
