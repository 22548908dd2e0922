// The runtime itself: made on first use, its systems, shutdown, application notifications, time.
#include "engine/core/Runtime.h"

#include "engine/core/Statics.h"
#include "engine/core/Time.h"
#include "engine/core/detail/RuntimeState.h"

namespace eng {

namespace {
// Plain pointers, freed only by Shutdown: a process that exits without it leaves the objects be
// instead of destroying them after the tables they use are gone.
Runtime* g_runtime = nullptr;
// Made and deleted together with g_runtime.
detail::State* g_state = nullptr;
}  // namespace

namespace detail {
// Creates the runtime when there is none, so code that may run after Shutdown has to ask
// HasRuntimeState first.
State& RuntimeState() {
    if (!g_state) Runtime::Get();
    return *g_state;
}
bool HasRuntimeState() { return g_state != nullptr; }
}  // namespace detail

Runtime::Runtime() = default;
Runtime::~Runtime() = default;

// Both pointers are set before the engine's systems are made, so a system that calls Get or
// RuntimeState while being built reaches this runtime instead of starting a second one.
Runtime& Runtime::Get() {
    if (!g_runtime) {
        g_state = new detail::State();
        g_runtime = new Runtime();
        detail::AddEngineSystems(*g_runtime);
    }
    return *g_runtime;
}

bool Runtime::Exists() { return g_runtime != nullptr; }

// Tears down in order of dependence: quit notifications, objects, routines and delayed calls,
// systems, then the runtime and its state. Pending systems are joined first, and systems are
// destroyed from the back, so the last one added goes first.
void Runtime::Shutdown() {
    if (!g_runtime) {
        Statics::ResetAll();
        return;
    }
    auto& st = *g_state;
    st.shuttingDown = true;
    // quit notifications first, as an application closing would give
    {
        std::vector<GameObject*> roots = st.roots;
        for (GameObject* r : roots)
            for (Component* c : r->GetComponentsInChildren<Component>(true)) c->OnApplicationQuit();
    }
    while (!st.roots.empty()) detail::CoreAccess::DestroyObjectNow(st.roots.back());
    st.objects.clear();
    detail::DestroyAllRoutines();
    st.invokes.clear();
    // systems go after the objects, which still reach them in OnDisable and OnDestroy
    g_runtime->JoinPendingSystems();
    while (!g_runtime->systems_.empty()) g_runtime->systems_.pop_back();
    delete g_runtime;
    g_runtime = nullptr;
    delete g_state;
    g_state = nullptr;
    Statics::ResetAll();
}

// Matches the exact type, not a base class. Pending systems are searched as well, so a second
// System<T>() call in the same frame finds the one just added instead of making another.
Subsystem* Runtime::Find(std::type_index t) const {
    for (const auto& s : systems_)
        if (s.type == t) return s.ptr.get();
    for (const auto& s : pendingSystems_)
        if (s.type == t) return s.ptr.get();
    return nullptr;
}

// Within a frame the system is parked in the pending list until JoinPendingSystems moves it over.
void Runtime::Add(std::type_index t, std::unique_ptr<Subsystem> p) {
    if (g_state && g_state->inFrame) pendingSystems_.push_back({t, std::move(p)});
    else systems_.push_back({t, std::move(p)});
}

void Runtime::JoinPendingSystems() {
    for (auto& s : pendingSystems_) systems_.push_back(std::move(s));
    pendingSystems_.clear();
}

// Leaves out systems still pending; the pointers remain owned by the runtime.
std::vector<Subsystem*> Runtime::Systems() const {
    std::vector<Subsystem*> out;
    for (const auto& s : systems_) out.push_back(s.ptr.get());
    return out;
}

// Only sets a flag; RunMainLoop reads it after the current frame has been completed.
void Runtime::Quit() { quit_ = true; }

namespace {
template <class F>
void ForEachComponent(F&& f) {
    // A copy, since a callback may change the root list; roots added meanwhile are not visited.
    std::vector<GameObject*> roots = detail::RuntimeState().roots;
    for (GameObject* r : roots) {
        if (!Object::Alive(r->Id())) continue;
        for (Component* c : r->GetComponentsInChildren<Component>(true)) f(c);
    }
}
}  // namespace

// Active state is asked just before each call, so a component disabled by an earlier handler is
// skipped. The quit notification in Shutdown has no such filter.
void Runtime::SetApplicationPaused(bool paused) {
    ForEachComponent([&](Component* c) { if (c->isActiveAndEnabled()) c->OnApplicationPause(paused); });
}
void Runtime::SetApplicationFocus(bool focused) {
    ForEachComponent([&](Component* c) { if (c->isActiveAndEnabled()) c->OnApplicationFocus(focused); });
}

// ------------------------------------------------------------------ time
using detail::RuntimeState;
// Inside a physics step this gives the fixed step, so the same movement code works in both kinds
// of update.
float Time::deltaTime() { auto& s = RuntimeState(); return s.inFixed ? s.fixedDeltaTime : s.deltaTime; }
float Time::unscaledDeltaTime() { return RuntimeState().unscaledDeltaTime; }
float Time::fixedDeltaTime() { return RuntimeState().fixedDeltaTime; }
// Zero and negative values are ignored and the old step stays.
void Time::SetFixedDeltaTime(float v) { if (v > 0) RuntimeState().fixedDeltaTime = v; }
double Time::time() { return RuntimeState().time; }
double Time::unscaledTime() { return RuntimeState().unscaledTime; }
float Time::timeScale() { return RuntimeState().timeScale; }
// Negative values become 0, so scaled time can stand still but not run backwards.
void Time::SetTimeScale(float v) { RuntimeState().timeScale = v < 0 ? 0 : v; }
int64_t Time::frameCount() { return RuntimeState().frameCount; }

}  // namespace eng
