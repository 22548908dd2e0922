// The frame: phase lists of components, pending starts, and Runtime::Frame, the whole order.
#include <algorithm>

#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/detail/RuntimeState.h"

namespace eng {
namespace detail {

void CoreAccess::AddToLists(Component* c) {
    for (int i = 0; i < kPhaseCount; ++i) {
        if (!(c->hooks_ & (1 << i)) || c->listIndex_[i] >= 0) continue;
        auto& l = RuntimeState().lists[i];
        c->listIndex_[i] = static_cast<int>(l.items.size());
        l.items.push_back(c);
    }
}

void CoreAccess::RemoveFromLists(Component* c) {
    for (int i = 0; i < kPhaseCount; ++i) {
        int idx = c->listIndex_[i];
        if (idx < 0) continue;
        auto& l = RuntimeState().lists[i];
        l.items[static_cast<size_t>(idx)] = nullptr;  // a hole; compacted at the end of the frame
        l.holes++;
        c->listIndex_[i] = -1;
    }
}

void CoreAccess::QueueStart(Component* c) {
    if (c->started_ || c->startQueued_) return;
    c->startQueued_ = true;
    RuntimeState().pendingStart.emplace_back(c->Id(), c);
}

void CoreAccess::CompactLists() {
    auto& st = RuntimeState();
    for (int which = 0; which < kPhaseCount; ++which) {
        PhaseList& l = st.lists[which];
        if (!l.holes) continue;
        size_t w = 0;
        for (size_t r = 0; r < l.items.size(); ++r) {
            Component* c = l.items[r];
            if (!c) continue;
            c->listIndex_[which] = static_cast<int>(w);
            l.items[w++] = c;
        }
        l.items.resize(w);
        l.holes = 0;
    }
}

void CoreAccess::RunPhase(Phase which) {
    auto& l = RuntimeState().lists[which];
    const size_t n = l.items.size();  // components added during the phase wait for the next frame
    for (size_t i = 0; i < n; ++i) {
        Component* c = l.items[i];
        if (!c || !c->started_) continue;
        switch (which) {
            case kPhaseUpdate: c->Update(); break;
            case kPhaseFixedUpdate: c->FixedUpdate(); break;
            default: c->LateUpdate(); break;
        }
    }
}

void CoreAccess::RunStarts() {
    auto& st = RuntimeState();
    // Start may add components; those added here start in this same pass
    for (size_t i = 0; i < st.pendingStart.size(); ++i) {
        auto [id, c] = st.pendingStart[i];
        if (!Object::Alive(id)) continue;
        c->startQueued_ = false;
        if (c->started_ || c->destroyed_) continue;
        if (!c->isActiveAndEnabled()) continue;  // queued again when it is enabled
        c->started_ = true;
        c->Start();
    }
    st.pendingStart.clear();
}

}  // namespace detail

void Runtime::Frame(float realDt) {
    using detail::CoreAccess;
    auto& st = detail::RuntimeState();
    if (realDt < 0) realDt = 0;
    float dt = std::min(realDt, Time::maximumDeltaTime);
    st.unscaledDeltaTime = dt;
    st.deltaTime = dt * st.timeScale;
    st.unscaledTime += dt;
    st.time += st.deltaTime;
    st.frameCount++;
    // the system list stays as it is until the frame ends: a system added meanwhile waits
    st.inFrame = true;

    for (auto& s : systems_) s.ptr->EarlyUpdate();

    CoreAccess::RunStarts();

    // physics steps from the accumulator of scaled time
    st.fixedAccumulator += st.deltaTime;
    int steps = 0;
    while (st.fixedAccumulator + 1e-9 >= st.fixedDeltaTime && steps < 16) {
        st.fixedAccumulator -= st.fixedDeltaTime;
        st.inFixed = true;
        CoreAccess::RunPhase(detail::kPhaseFixedUpdate);
        for (auto& s : systems_) s.ptr->FixedStep(st.fixedDeltaTime);
        st.inFixed = false;
        ++steps;
    }
    if (steps == 16) st.fixedAccumulator = 0;  // a spiral of death is worse than a slow step

    CoreAccess::RunStarts();
    CoreAccess::RunPhase(detail::kPhaseUpdate);
    detail::RunInvokes();
    detail::RunRoutines();
    for (auto& s : systems_) s.ptr->Update(st.deltaTime);
    CoreAccess::RunPhase(detail::kPhaseLateUpdate);
    for (auto& s : systems_) s.ptr->LateUpdate();

    CoreAccess::RunDelayedDestroys();
    CoreAccess::FlushDestroyQueue();
    SceneManager::ProcessPendingLoad();
    CoreAccess::CompactLists();
    st.inFrame = false;
    JoinPendingSystems();
}

}  // namespace eng
