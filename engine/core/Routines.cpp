// Frame-stepped routines (C++20 coroutines) per component, and their frames' free lists.
#include "engine/core/Runtime.h"
#include "engine/core/detail/RuntimeState.h"
#include "engine/util/Log.h"

namespace eng {
using detail::RuntimeState;

namespace detail {
namespace {
// Freed blocks wait here for reuse and are not given back to the heap.
struct FreeLists {
    std::vector<void*> buckets[16];  // 64-byte classes up to 1 KiB
};
// Never destroyed: a routine frame may be freed after main returns.
FreeLists& RoutineFreeLists() {
    static FreeLists* f = new FreeLists();
    return *f;
}
}  // namespace

// Rounds the size up to a multiple of 64 so that any block in a bucket fits any frame of its
// class: 200 bytes gives class 4, a 256-byte block from buckets[3]. 1024 bytes is still class 16,
// while 1025 gives 17 and goes straight to the heap.
void* RoutineAlloc(size_t size) {
    size_t cls = (size + 63) / 64;
    if (cls == 0 || cls > 16) return ::operator new(size);
    auto& b = RoutineFreeLists().buckets[cls - 1];
    if (!b.empty()) {
        void* p = b.back();
        b.pop_back();
        return p;
    }
    return ::operator new(cls * 64);
}
// Must compute the same class as RoutineAlloc from the same size, or a block would land in a
// bucket whose frames it cannot hold.
void RoutineFree(void* p, size_t size) {
    size_t cls = (size + 63) / 64;
    if (cls == 0 || cls > 16) {
        ::operator delete(p);
        return;
    }
    RoutineFreeLists().buckets[cls - 1].push_back(p);
}

// Takes ownership of the coroutine frame h, puts it in a free or new slot and runs it up to its
// first wait. A routine that finishes without waiting has given its slot back by the time this
// returns, so the handle is already stale.
RoutineHandle StartRoutine(Component* owner, Routine::Handle h, RoutineHandle parent) {
    auto& st = RuntimeState();
    uint32_t slot;
    if (!st.freeRoutineSlots.empty()) {
        slot = st.freeRoutineSlots.back();
        st.freeRoutineSlots.pop_back();
    } else {
        slot = static_cast<uint32_t>(st.routines.size());
        st.routines.emplace_back();
    }
    auto& r = st.routines[slot];
    // A reused slot still holds the flags of its last routine; this wipes them.
    r = RoutineSlot{};
    r.h = h;
    r.owner = owner->Id();
    r.comp = owner;
    // The counter is shared by all slots, so a handle to the slot's earlier routine no longer
    // matches.
    r.gen = st.routineGen++;
    r.parent = parent;
    r.startFrame = st.frameCount;
    r.active = true;
    RoutineHandle handle{slot, r.gen};
    // a routine runs at once up to its first wait
    RoutineHandle prev = st.currentRoutine;
    // A co_await on another routine reads this to find its parent. The previous value is put back
    // afterwards because starts nest when one routine starts another.
    st.currentRoutine = handle;
    st.routines[slot].running = true;
    h.resume();
    // Looked up again because the resumed code may have started routines and made the vector grow,
    // which would leave r dangling.
    auto& r2 = st.routines[slot];
    r2.running = false;
    st.currentRoutine = prev;
    if (r2.h.promise().done || r2.stop) {
        r2.h.destroy();
        r2.active = false;
        r2.h = {};
        st.freeRoutineSlots.push_back(slot);
    }
    return handle;
}

// Also true for a handle whose slot now holds a newer routine: {3, 17} is done once slot 3 carries
// another generation.
bool RoutineDone(RoutineHandle h) {
    auto& st = RuntimeState();
    if (h.slot >= st.routines.size()) return true;
    auto& r = st.routines[h.slot];
    return !r.active || r.gen != h.gen;
}

// Stops a routine and, first, the children it waits for. A stale handle does nothing. A running
// routine is only flagged, since its frame cannot be destroyed under its own code; StartRoutine or
// RunRoutines acts on the flag once resume returns.
void StopRoutine(RoutineHandle h) {
    auto& st = RuntimeState();
    if (RoutineDone(h)) return;
    auto& r = st.routines[h.slot];
    if (r.running) {  // it is on the stack: end it when it suspends
        r.stop = true;
        return;
    }
    // children die with their parent
    for (uint32_t i = 0; i < st.routines.size(); ++i) {
        auto& c = st.routines[i];
        // Compares slot and generation, so children of another routine that used the same slot are
        // left alone.
        if (c.active && c.parent == h) StopRoutine(RoutineHandle{i, c.gen});
    }
    auto& rr = st.routines[h.slot];
    if (rr.h) rr.h.destroy();
    rr.h = {};
    rr.active = false;
    st.freeRoutineSlots.push_back(h.slot);
}

// Checks for the state first because RuntimeState() would otherwise create a whole new runtime
// just to find nothing to stop.
void StopRoutinesOf(Component* c) {
    if (!HasRuntimeState()) return;
    auto& st = RuntimeState();
    for (uint32_t i = 0; i < st.routines.size(); ++i) {
        auto& r = st.routines[i];
        if (r.active && r.comp == c) StopRoutine(RoutineHandle{i, r.gen});
    }
}

void DestroyAllRoutines() {
    auto& st = RuntimeState();
    for (auto& r : st.routines)
        if (r.active && r.h) r.h.destroy();
    st.routines.clear();
    st.freeRoutineSlots.clear();
}

// Resumes each waiting routine whose condition is met, in slot order. The count is taken up front,
// so slots appended during the walk wait for the next frame. A parent in a lower slot than its
// child was already checked when the child ends, and so resumes a frame later; one in a higher
// slot can resume in the same frame.
void RunRoutines() {
    auto& st = RuntimeState();
    const size_t n = st.routines.size();
    for (uint32_t i = 0; i < n; ++i) {
        auto& r = st.routines[i];
        if (!r.active || r.running) continue;
        if (!Object::Alive(r.owner)) {
            StopRoutine({i, r.gen});
            continue;
        }
        auto& p = r.h.promise();
        // This also holds back a routine started during this walk in a reused slot, and makes a
        // wait of zero seconds last until the next frame.
        if (p.frame >= st.frameCount) continue;  // never twice in the frame that began the wait
        bool ready = false;
        switch (p.wait) {
            case Routine::WaitKind::None:
            case Routine::WaitKind::NextFrame: ready = true; break;
            // The small tolerance keeps rounding in the summed time from costing an extra frame.
            case Routine::WaitKind::Seconds: ready = st.time + 1e-9 >= p.until; break;
            case Routine::WaitKind::Realtime: ready = st.unscaledTime + 1e-9 >= p.until; break;
            // An empty condition counts as met, for WaitWhile too, so such a wait ends on the next
            // frame instead of hanging.
            case Routine::WaitKind::Until: ready = !p.condition || p.condition(); break;
            case Routine::WaitKind::While: ready = !p.condition || !p.condition(); break;
            case Routine::WaitKind::Child: ready = !p.child || RoutineDone(p.child); break;
        }
        if (!ready) continue;
        RoutineHandle me{i, r.gen};
        RoutineHandle prev = st.currentRoutine;
        st.currentRoutine = me;
        p.wait = Routine::WaitKind::None;
        r.running = true;
        // Copied out of the slot because the vector may move while the routine runs.
        Routine::Handle h = r.h;
        h.resume();
        auto& r2 = st.routines[i];  // the vector may have grown
        r2.running = false;
        st.currentRoutine = prev;
        // With running now cleared, StopRoutine takes its full path: it stops remaining children,
        // destroys the frame and frees the slot.
        if (r2.h.promise().done || r2.stop) {
            r2.stop = false;
            StopRoutine(me);
        }
    }
}

}  // namespace detail

// Returning normally sends the coroutine on to its final suspend, which marks it done. The
// exception therefore goes no further, and a parent waiting on this routine carries on as if it
// had ended by itself.
void Routine::promise_type::unhandled_exception() {
    try {
        throw;
    } catch (const std::exception& e) {
        BB_LOG_ERROR("routine stopped by an exception: {}", e.what());
    } catch (...) {
        BB_LOG_ERROR("routine stopped by an exception");
    }
}

std::suspend_always Routine::promise_type::await_transform(WaitForSeconds w) {
    wait = WaitKind::Seconds;
    // Stored as an absolute time: a wait of 0.5 begun at time 10 is due at 10.5.
    until = RuntimeState().time + w.seconds;
    frame = RuntimeState().frameCount;
    return {};
}
std::suspend_always Routine::promise_type::await_transform(WaitForSecondsRealtime w) {
    wait = WaitKind::Realtime;
    until = RuntimeState().unscaledTime + w.seconds;
    frame = RuntimeState().frameCount;
    return {};
}
std::suspend_always Routine::promise_type::await_transform(NextFrame) {
    wait = WaitKind::NextFrame;
    frame = RuntimeState().frameCount;
    return {};
}
std::suspend_always Routine::promise_type::await_transform(WaitUntil w) {
    wait = WaitKind::Until;
    condition = std::move(w.condition);
    frame = RuntimeState().frameCount;
    return {};
}
std::suspend_always Routine::promise_type::await_transform(WaitWhile w) {
    wait = WaitKind::While;
    condition = std::move(w.condition);
    frame = RuntimeState().frameCount;
    return {};
}
// Starts the child at once, under the same component, while the parent is still suspending. Even
// if the child finishes right away, the parent resumes on the next frame at the earliest, because
// its wait began in this one.
std::suspend_always Routine::promise_type::await_transform(Routine&& childRoutine) {
    auto& st = RuntimeState();
    wait = WaitKind::Child;
    frame = st.frameCount;
    RoutineHandle me = st.currentRoutine;
    Component* owner = (me.slot < st.routines.size()) ? st.routines[me.slot].comp : nullptr;
    Routine::Handle ch = childRoutine.Release();
    // With nothing to run, the child handle stays empty, which RunRoutines treats as finished.
    if (!ch || !owner) {
        if (ch) ch.destroy();
        child = {};
        return {};
    }
    child = detail::StartRoutine(owner, ch, me);
    return {};
}

// Release takes the frame away from the Routine object, so each path from here must either destroy
// it or pass it to StartRoutine. A refused start returns an empty handle.
RoutineHandle Component::StartCoroutine(Routine routine) {
    Routine::Handle h = routine.Release();
    if (!h) return {};
    if (!go_ || !go_->activeInHierarchy() || destroyed_) {
        BB_LOG_WARN("StartCoroutine on inactive object '{}' ignored", name());
        h.destroy();
        return {};
    }
    return detail::StartRoutine(this, h, {});
}
void Component::StopCoroutine(RoutineHandle h) { detail::StopRoutine(h); }
void Component::StopAllCoroutines() { detail::StopRoutinesOf(this); }

}  // namespace eng
