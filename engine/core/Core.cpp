// Objects, components, the frame loop, delayed calls and routines.
#include <algorithm>
#include <cxxabi.h>

#include "engine/core/Ref.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/detail/RuntimeState.h"
#include "engine/util/Log.h"

namespace eng {

// ------------------------------------------------------------------ runtime singleton
namespace {
// Get() fills g_state and g_runtime together and Shutdown() releases both. Exists() looks at
// g_runtime alone, while code that may run during teardown tests g_state.
std::unique_ptr<Runtime> g_runtime;
std::unique_ptr<detail::State> g_state;
// A function-local static is built on first use, so a hook can be registered during static
// initialisation of another file. Shutdown() does not clear the list, so the same hooks run again
// if the runtime is rebuilt and shut down a second time.
std::vector<void (*)()>& ShutdownHooks() {
    static std::vector<void (*)()> h;
    return h;
}
}  // namespace

namespace detail {
// The first access builds the runtime, so even a plain query such as Time::time() can create it.
// Code that must not bring it back tests g_state before calling this.
State& S() {
    if (!g_state) Runtime::Get();
    return *g_state;
}
}  // namespace detail
using detail::S;

Runtime::Runtime() = default;
Runtime::~Runtime() = default;

Runtime& Runtime::Get() {
    if (!g_runtime) {
        // The state comes before the runtime, so anything that calls S() while the Runtime is
        // being constructed finds it and does not enter Get() again.
        g_state = std::make_unique<detail::State>();
        g_runtime.reset(new Runtime());
    }
    return *g_runtime;
}

bool Runtime::Exists() { return g_runtime != nullptr; }

void Runtime::AddShutdownHook(void (*fn)()) {
    auto& h = ShutdownHooks();
    // Hooks are compared by function address, so registering the same one twice still runs it
    // once.
    if (std::find(h.begin(), h.end(), fn) == h.end()) h.push_back(fn);
}

// Tears down in dependency order: objects, leftover routines, systems, the runtime and last the
// state. Each DestroyObjectNow takes its root out of st.roots, which is what ends the loop over
// roots. Does nothing when no runtime exists.
void Runtime::Shutdown() {
    if (!g_runtime) return;
    auto& st = *g_state;
    st.shuttingDown = true;
    // quit notifications first, as an application closing would give
    {
        // Iterates over a copy, because OnApplicationQuit may create, destroy or re-parent roots.
        std::vector<GameObject*> roots = st.roots;
        for (GameObject* r : roots)
            for (Component* c : r->GetComponentsInChildren<Component>(true)) c->OnApplicationQuit();
    }
    while (!st.roots.empty()) detail::DestroyObjectNow(st.roots.back());
    st.objects.clear();
    // Routine frames are released by an explicit destroy(), so it has to happen before the slots
    // are dropped.
    for (auto& r : st.routines)
        if (r.active && r.h) r.h.destroy();
    st.routines.clear();
    st.invokes.clear();
    // Systems are destroyed while g_runtime and g_state are still set, so a destructor that calls
    // Get() or S() reaches the old instances and does not build new ones.
    g_runtime->systems_.clear();
    g_runtime.reset();
    g_state.reset();
    // Hooks run with the runtime gone. One that touches S() or Get() starts a fresh runtime.
    for (auto fn : ShutdownHooks()) fn();
}

void Runtime::AddSystem(std::type_index t, std::unique_ptr<Subsystem> p) {
    systems_.push_back({t, std::move(p)});
    // Systems run in ascending Order(), and the stable sort keeps registration order for ties:
    // A(10), B(0), C(10) run as B, A, C.
    std::stable_sort(systems_.begin(), systems_.end(),
                     [](const SysEntry& a, const SysEntry& b) { return a.ptr->Order() < b.ptr->Order(); });
}

// Only raises a flag. Frame() does not read it, so a frame in progress runs to its end.
void Runtime::Quit() { quit_ = true; }

namespace {
// Walks a copy of the root list, so callbacks may change the real one. Enabled and active state is
// not checked here; the callbacks filter for themselves.
template <class F>
void ForEachComponent(F&& f) {
    std::vector<GameObject*> roots = S().roots;
    for (GameObject* r : roots) {
        if (!Object::Alive(r->Id())) continue;
        for (Component* c : r->GetComponentsInChildren<Component>(true)) f(c);
    }
}
}  // namespace

void Runtime::SetApplicationPaused(bool paused) {
    ForEachComponent([&](Component* c) { if (c->isActiveAndEnabled()) c->OnApplicationPause(paused); });
}
void Runtime::SetApplicationFocus(bool focused) {
    ForEachComponent([&](Component* c) { if (c->isActiveAndEnabled()) c->OnApplicationFocus(focused); });
}

// ------------------------------------------------------------------ time
float Time::deltaTime() { auto& s = S(); return s.inFixed ? s.fixedDeltaTime : s.deltaTime; }
float Time::unscaledDeltaTime() { return S().unscaledDeltaTime; }
float Time::fixedDeltaTime() { return S().fixedDeltaTime; }
// Zero and negative steps are ignored. With a step of 0 the loop in Frame() would never drain the
// accumulator and would run to its cap of 16 each frame.
void Time::SetFixedDeltaTime(float v) { if (v > 0) S().fixedDeltaTime = v; }
double Time::time() { return S().time; }
double Time::unscaledTime() { return S().unscaledTime; }
float Time::timeScale() { return S().timeScale; }
// Negative scales become 0. At 0 the scaled clock stands still, so invokes, delayed destroys and
// WaitForSeconds stop advancing while the unscaled clock goes on.
void Time::SetTimeScale(float v) { S().timeScale = v < 0 ? 0 : v; }
int64_t Time::frameCount() { return S().frameCount; }

// ------------------------------------------------------------------ phase lists
namespace detail {

// Bit i of hooks_ selects list i: 0 is Update, 1 is FixedUpdate, 2 is LateUpdate. A mask of 5
// joins lists 0 and 2. listIndex_ is -1 outside a list, so a repeated call adds no duplicate.
void AddToLists(Component* c) {
    for (int i = 0; i < 3; ++i) {
        if (!(c->hooks_ & (1 << i)) || c->listIndex_[i] >= 0) continue;
        auto& l = S().lists[i];
        c->listIndex_[i] = static_cast<int>(l.items.size());
        l.items.push_back(c);
    }
}

// Entries are blanked and not erased, because RunPhase may be walking the same list by index and
// erasing would shift components past its cursor.
void RemoveFromLists(Component* c) {
    for (int i = 0; i < 3; ++i) {
        int idx = c->listIndex_[i];
        if (idx < 0) continue;
        auto& l = S().lists[i];
        l.items[static_cast<size_t>(idx)] = nullptr;  // a hole; compacted at the end of the frame
        l.holes++;
        c->listIndex_[i] = -1;
    }
}

// Start runs once in a component's life. startQueued_ keeps one that is toggled several times
// before its start from being queued twice. The id travels with the pointer so RunStarts can check
// for life before it dereferences.
void QueueStart(Component* c) {
    if (c->started_ || c->startQueued_) return;
    c->startQueued_ = true;
    S().pendingStart.emplace_back(c->Id(), c);
}

}  // namespace detail

struct RuntimeLists {
    // Closes the holes in place, keeps the order and rewrites listIndex_ to match: [A, null, B]
    // becomes [A, B] and B's index goes from 2 to 1. It moves entries, so it must not run inside
    // RunPhase.
    static void Compact() {
        for (auto& l : S().lists) {
            if (!l.holes) continue;
            size_t w = 0;
            for (size_t r = 0; r < l.items.size(); ++r) {
                Component* c = l.items[r];
                if (!c) continue;
                // The offset from the start of the lists array is the phase number, which selects
                // the index to update.
                int which = static_cast<int>(&l - S().lists);
                c->listIndex_[which] = static_cast<int>(w);
                l.items[w++] = c;
            }
            l.items.resize(w);
            l.holes = 0;
        }
    }
    static void RunPhase(int which) {
        auto& l = S().lists[which];
        size_t n = l.items.size();  // components added during the phase wait for the next frame
        for (size_t i = 0; i < n; ++i) {
            Component* c = l.items[i];
            // A null entry was removed earlier in the frame. An unstarted component is passed over
            // until RunStarts has called its Start, so Start comes before any phase hook.
            if (!c || !c->started_) continue;
            switch (which) {
                case 0: c->Update(); break;
                case 1: c->FixedUpdate(); break;
                default: c->LateUpdate(); break;
            }
        }
    }
    static void RunStarts() {
        auto& st = S();
        // Start may add components; those added here start in this same pass
        for (size_t i = 0; i < st.pendingStart.size(); ++i) {
            // The pair is copied out, because Start can append to pendingStart and move its
            // storage.
            auto [id, c] = st.pendingStart[i];
            if (!Object::Alive(id)) continue;
            // Cleared before the checks below, so a component skipped for being inactive can be
            // queued again by a later enable.
            c->startQueued_ = false;
            if (c->started_ || c->destroyed_) continue;
            if (!c->isActiveAndEnabled()) continue;  // queued again when it is enabled
            c->started_ = true;
            c->Start();
        }
        st.pendingStart.clear();
    }
};

// ------------------------------------------------------------------ components
Component::~Component() = default;

Transform* Component::transform() const { return go_ ? go_->transform() : nullptr; }
// A component without an object gets a shared empty string, so the returned reference stays valid.
const std::string& Component::name() const {
    static const std::string empty;
    return go_ ? go_->name() : empty;
}
bool Component::isActiveAndEnabled() const { return go_ && enabled_ && go_->activeInHierarchy() && !destroyed_; }

// typeid on the dereferenced object gives the most derived type. The spelling is the compiler's
// own, not necessarily the name in the source.
const char* Component::TypeName() const { return typeid(*this).name(); }

// On an inactive object, or before Awake, only the flag changes; ActivateComponents acts on it
// later. enableCalled_ pairs the hooks, so OnDisable runs only after a matching OnEnable.
void Component::SetEnabled(bool value) {
    if (enabled_ == value) return;
    enabled_ = value;
    if (!go_ || !go_->activeInHierarchy() || !awoken_ || destroyed_) return;
    if (value) {
        enableCalled_ = true;
        // Joins the lists before OnEnable. If OnEnable disables the component again, the nested
        // call takes it back out, and RunStarts discards the start entry queued afterwards.
        detail::AddToLists(this);
        OnEnable();
        detail::QueueStart(this);
    } else {
        detail::RemoveFromLists(this);
        // The flag drops before the hook runs, so a nested disable or destroy does not call
        // OnDisable twice.
        if (enableCalled_) { enableCalled_ = false; OnDisable(); }
    }
}

// ------------------------------------------------------------------ game objects
GameObject* GameObject::Create(std::string name, Transform* parent) {
    auto& st = S();
    std::unique_ptr<GameObject> go(new GameObject());
    go->name_ = std::move(name);
    go->transform_ = std::make_unique<Transform>(go.get());
    GameObject* raw = go.get();
    // Remembers the slot in st.objects, so destruction can remove the object without a search.
    raw->ownerIndex_ = static_cast<int>(st.objects.size());
    st.objects.push_back(std::move(go));
    // The object enters as a root first, so it is owned and listed before SetParent works on it.
    st.roots.push_back(raw);
    if (parent) {
        raw->transform_->SetParent(parent, false);
    }
    return raw;
}

GameObject::~GameObject() = default;

// Persistence is read from the root alone, so a child takes on the state of whichever tree it is
// moved into.
bool GameObject::IsPersistent() const { return transform_->root()->gameObject()->persistent_; }

const std::vector<GameObject*>& GameObject::Roots() { return S().roots; }

// An object that is not a root yields the number of roots: with three roots the answer is 3.
int GameObject::RootIndex() const {
    auto& r = S().roots;
    return static_cast<int>(std::find(r.begin(), r.end(), this) - r.begin());
}

void GameObject::SetRootIndex(int index) {
    auto& r = S().roots;
    auto it = std::find(r.begin(), r.end(), this);
    if (it == r.end()) return;
    r.erase(it);
    // Clamped after the removal, so the largest valid index is the new size. With four roots,
    // index 10 becomes 3 and the object goes last. Objects that are not roots are left alone.
    index = std::clamp(index, 0, static_cast<int>(r.size()));
    r.insert(r.begin() + index, this);
}

// Unlinks from the old parent or the root list, links to the new one, then recomputes the active
// state, which can run enable and disable hooks. A null parent makes the object a root at the end
// of the list.
void GameObject::ChangeParent(Transform* p) {
    Transform* t = transform_.get();
    auto& roots = S().roots;
    if (t->parent_) {
        auto& c = t->parent_->children_;
        // Relies on the invariant that a transform with a parent_ is listed in that parent's
        // children_. Both sides have to change together.
        c.erase(std::find(c.begin(), c.end(), t));
    } else {
        auto it = std::find(roots.begin(), roots.end(), this);
        if (it != roots.end()) roots.erase(it);
    }
    t->parent_ = p;
    if (p) p->children_.push_back(t);
    else {
        roots.push_back(this);
        // An object that becomes a root starts out non-persistent, even if it came from a
        // persistent tree. DontDestroyOnLoad has to be called on it again.
        persistent_ = false;
    }
    bool parentActive = p ? p->gameObject()->activeInHierarchy_ : true;
    PropagateActive(parentActive);
}

// activeSelf_ is the object's own switch and activeInHierarchy_ the effective state. Switching on
// a child of an inactive parent changes only the first; its hooks run once the parent is
// activated.
void GameObject::SetActive(bool value) {
    if (activeSelf_ == value) return;
    activeSelf_ = value;
    Transform* p = transform_->parent();
    PropagateActive(p ? p->gameObject()->activeInHierarchy_ : true);
}

namespace {
// Depth of nested activation batches. While it is above 0, activations are collected in
// g_batchedActivations.
int g_activationBatches = 0;
std::vector<Ref<GameObject>> g_batchedActivations;
}  // namespace

GameObject::ActivationBatch::ActivationBatch() { ++g_activationBatches; }

// Only the outermost batch runs the collected activations. Objects that have gone or been switched
// off in the meantime are skipped.
GameObject::ActivationBatch::~ActivationBatch() {
    if (--g_activationBatches > 0) return;
    std::vector<Ref<GameObject>> woken;
    // Swapped out first, so a hook that opens a batch of its own fills a fresh list and not the
    // one being walked.
    woken.swap(g_batchedActivations);
    for (const Ref<GameObject>& r : woken)
        if (GameObject* g = r.get(); g && g->activeInHierarchy_) g->ActivateComponents();
}

// Recomputes the effective state and recurses only if it changed, since an unchanged parent leaves
// its children's state as it was. An object queued for destruction counts as inactive, so it
// cannot be switched on again.
void GameObject::PropagateActive(bool parentActive) {
    bool now = parentActive && activeSelf_ && !destroyQueued_;
    if (now == activeInHierarchy_) return;
    activeInHierarchy_ = now;
    // In a batch the state changes at once but Awake and OnEnable wait. Deactivation is never
    // delayed.
    if (now && g_activationBatches > 0) g_batchedActivations.emplace_back(this);
    else if (now) ActivateComponents();
    else DeactivateComponents();
    // copy: hooks may re-parent children. One shared list serves every level of the walk, so
    // showing and hiding pooled objects allocates nothing once it has grown.
    static std::vector<Transform*> kids;
    // The list works as a stack. A parent with 2 children uses entries 0 to 1, its first child's 3
    // children use 2 to 4, and the resize at the end drops back to 2. Access goes by index because
    // deeper levels can reallocate the storage.
    const size_t from = kids.size();
    kids.insert(kids.end(), transform_->children().begin(), transform_->children().end());
    const size_t to = kids.size();
    for (size_t i = from; i < to; ++i) {
        Transform* k = kids[i];
        // A child that a hook moved elsewhere already had its state set by ChangeParent. The
        // current activeInHierarchy_ is passed, not the local now, because a hook may have flipped
        // this object since.
        if (Object::Alive(k->Id()) && k->parent() == transform_.get()) k->gameObject()->PropagateActive(activeInHierarchy_);
    }
    kids.resize(from);
}

// Wakes each component once, then enables it. The size is read again on each pass because Awake
// and OnEnable can add components; those are handled by AddComponentRaw, and the flags keep this
// loop from repeating their hooks.
void GameObject::ActivateComponents() {
    for (size_t i = 0; i < components_.size(); ++i) {
        Component* c = components_[i].get();
        if (c->destroyed_) continue;
        if (!activeInHierarchy_) return;  // a hook turned us off again
        if (!c->awoken_) { c->awoken_ = true; c->Awake(); }
        // Every condition is tested after Awake, which may have disabled or destroyed the
        // component, switched the object off, or already caused OnEnable through SetEnabled.
        if (c->enabled_ && !c->enableCalled_ && activeInHierarchy_ && !c->destroyed_) {
            c->enableCalled_ = true;
            detail::AddToLists(c);
            c->OnEnable();
            detail::QueueStart(c);
        }
    }
}

// Routines end here for good, while pending invokes are kept and still fire on an inactive object.
// Disabling a single component through SetEnabled does not stop its routines.
void GameObject::DeactivateComponents() {
    for (size_t i = 0; i < components_.size(); ++i) {
        Component* c = components_[i].get();
        detail::RemoveFromLists(c);
        detail::StopRoutinesOf(c);
        if (c->enableCalled_) { c->enableCalled_ = false; c->OnDisable(); }
    }
}

// Takes ownership. go_ and hooks_ must be set before any hook runs, since hooks use the object and
// AddToLists reads the mask. On an inactive object Awake is left to ActivateComponents.
Component* GameObject::AddComponentRaw(std::unique_ptr<Component> c, uint8_t hookMask) {
    Component* raw = c.get();
    raw->go_ = this;
    raw->hooks_ = hookMask;
    components_.push_back(std::move(c));
    if (activeInHierarchy_) {
        raw->awoken_ = true;
        raw->Awake();
        // Awake may toggle the component itself, and awoken_ is already set by then, so SetEnabled
        // may have called OnEnable. enableCalled_ prevents a second call.
        if (raw->enabled_ && activeInHierarchy_ && !raw->destroyed_ && !raw->enableCalled_) {
            raw->enableCalled_ = true;
            detail::AddToLists(raw);
            raw->OnEnable();
            detail::QueueStart(raw);
        }
    }
    return raw;
}

bool GameObject::SendMessage(std::string_view method) {
    bool any = false;
    // The id is copied while the object is alive, so the check after each receiver does not need
    // to read a member of a freed object.
    ObjectId self = Id();
    for (size_t i = 0; i < components_.size(); ++i) {
        Component* c = components_[i].get();
        if (c->destroyed_) continue;
        // Every live component gets the message, even after one has handled it.
        any |= c->ReceiveMessage(method);
        if (!Object::Alive(self)) break;  // a receiver destroyed us at once
    }
    return any;
}

// Splits at the first slash: "A/B/C" looks for an object A and then for "B/C" below it. A leading
// slash restricts A to the roots.
GameObject* GameObject::Find(std::string_view path) {
    size_t slash = path.find('/');
    std::string_view first = path.substr(0, slash);
    bool fromRoot = false;
    if (first.empty() && slash == 0) {  // "/Root/Child"
        path.remove_prefix(1);
        slash = path.find('/');
        first = path.substr(0, slash);
        fromRoot = true;
    }
    std::string_view rest = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    // breadth over roots first, then deeper objects, in creation order
    std::vector<GameObject*> queue(S().roots.begin(), S().roots.end());
    for (size_t i = 0; i < queue.size(); ++i) {
        GameObject* g = queue[i];
        // An inactive object is skipped along with its whole subtree, because its children never
        // reach the queue.
        if (!g->activeInHierarchy_ || g->destroyQueued_) continue;
        // A match on the first name whose remaining path fails does not end the search; another
        // object of the same name may still fit.
        if (g->name_ == first) {
            if (rest.empty()) return g;
            if (Transform* t = g->transform_->Find(rest))
                if (t->gameObject()->activeInHierarchy_) return t->gameObject();
        }
        if (!fromRoot)
            for (Transform* c : g->transform_->children()) queue.push_back(c->gameObject());
    }
    return nullptr;
}

// Marks the root, so a call on any child keeps the whole tree through a scene load.
void DontDestroyOnLoad(GameObject* obj) {
    if (!obj) return;
    obj->transform()->root()->gameObject()->persistent_ = true;
}

// ------------------------------------------------------------------ destruction
namespace detail {

// Runs the teardown hooks but frees nothing; the memory goes when the owner's components_ entry
// does. OnDestroy is called only if Awake was.
void DestroyComponentNow(Component* c) {
    if (c->destroyed_) return;
    RemoveFromLists(c);
    StopRoutinesOf(c);
    CancelInvokesOf(c);
    if (c->enableCalled_) { c->enableCalled_ = false; c->OnDisable(); }
    // Set before OnDestroy, so destroying the component again from within that hook returns at
    // once.
    c->destroyed_ = true;
    if (c->awoken_) c->OnDestroy();
}

void DestroyObjectNow(GameObject* go) {
    if (!Object::Alive(go->Id())) return;
    // Set first, so PropagateActive resolves to inactive and a hook that calls SetActive(true)
    // cannot revive the object.
    go->destroyQueued_ = true;
    // OnDisable across the hierarchy first, then OnDestroy, children before parents
    if (go->activeInHierarchy_) go->PropagateActive(false);
    // Each call unlinks the child from this transform, which is what ends the loop. The last child
    // goes first.
    while (go->transform()->childCount() > 0) {
        Transform* child = go->transform()->GetChild(go->transform()->childCount() - 1);
        DestroyObjectNow(child->gameObject());
    }
    for (size_t i = go->components_.size(); i-- > 0;) DestroyComponentNow(go->components_[i].get());
    // hooks may have added children late; take them too
    while (go->transform()->childCount() > 0)
        DestroyObjectNow(go->transform()->GetChild(go->transform()->childCount() - 1)->gameObject());
    auto& st = S();
    Transform* t = go->transform();
    // Unlinked from its parent or the roots before the memory goes, so neither list keeps a
    // dangling pointer.
    if (t->parent()) {
        auto& c = t->parent()->children_;
        c.erase(std::find(c.begin(), c.end(), t));
        t->parent_ = nullptr;
    } else {
        auto it = std::find(st.roots.begin(), st.roots.end(), go);
        if (it != st.roots.end()) st.roots.erase(it);
    }
    // Swap with the last entry and pop: removing B from [A, B, C, D] moves D into slot 1 and sets
    // its ownerIndex_ to 1. The order of st.objects therefore carries no meaning.
    int idx = go->ownerIndex_;
    if (idx >= 0 && idx < static_cast<int>(st.objects.size()) && st.objects[static_cast<size_t>(idx)].get() == go) {
        // Held in a local until the table is consistent again, so destructors run after the slot
        // swap.
        std::unique_ptr<GameObject> dead = std::move(st.objects[static_cast<size_t>(idx)]);
        if (static_cast<size_t>(idx) != st.objects.size() - 1) {
            st.objects[static_cast<size_t>(idx)] = std::move(st.objects.back());
            st.objects[static_cast<size_t>(idx)]->ownerIndex_ = idx;
        }
        st.objects.pop_back();
        dead.reset();
    }
}

}  // namespace detail

// Only records the request; the object lives until the end of the frame. A delay counts in scaled
// time. The queued flag drops repeated requests for the same target.
void Destroy(Object* obj, float delay) {
    if (!obj || !Object::Alive(obj->Id())) return;
    auto& st = S();
    if (delay > 0) {
        // The flag is not set here, so an immediate Destroy can still overtake a delayed one. The
        // later entry then finds no object and is dropped.
        st.delayedDestroy.push_back({obj->Id(), st.time + delay});
        return;
    }
    if (auto* go = dynamic_cast<GameObject*>(obj)) {
        if (go->destroyQueued_) return;
        go->destroyQueued_ = true;
    } else if (auto* c = dynamic_cast<Component*>(obj)) {
        if (c->destroyQueued_) return;
        c->destroyQueued_ = true;
    } else {
        return;  // a transform goes with its object
    }
    st.destroyQueue.push_back(obj->Id());
}

void DestroyImmediate(Object* obj) {
    if (!obj || !Object::Alive(obj->Id())) return;
    if (auto* go = dynamic_cast<GameObject*>(obj)) detail::DestroyObjectNow(go);
    else if (auto* c = dynamic_cast<Component*>(obj)) {
        detail::DestroyComponentNow(c);
        GameObject* g = c->gameObject();
        // The entry is searched for after the hooks have run, because OnDisable and OnDestroy may
        // have changed the component list.
        auto& v = g->components_;
        for (auto it = v.begin(); it != v.end(); ++it)
            if (it->get() == c) { v.erase(it); break; }
    }
}

namespace {
// Works in rounds, because OnDestroy hooks may queue more. After 64 rounds it stops, so objects
// that keep queuing others cannot hang the frame; the rest waits for the next flush.
void FlushDestroyQueue() {
    auto& st = S();
    for (size_t guard = 0; !st.destroyQueue.empty() && guard < 64; ++guard) {
        std::vector<ObjectId> q;
        q.swap(st.destroyQueue);
        for (ObjectId id : q) {
            Object* o = Object::Lookup(id);
            // Something queued on its own may already have died with its parent or its object.
            if (!o) continue;
            if (auto* go = dynamic_cast<GameObject*>(o)) {
                detail::DestroyObjectNow(go);
            } else if (auto* c = dynamic_cast<Component*>(o)) {
                DestroyImmediate(c);
            }
        }
    }
}
}  // namespace

// ------------------------------------------------------------------ delayed calls
void Component::Invoke(std::string_view method, float delay) { InvokeRepeating(method, {}, delay, -1.0f); }
// An interval of -1 marks a one-shot call; RunInvokes repeats anything from 0 up.
void Component::Invoke(std::string_view name, std::function<void()> fn, float delay) {
    InvokeRepeating(name, std::move(fn), delay, -1.0f);
}
// A negative interval is raised to 0, since it would otherwise mean a single call. At 0 the method
// runs every frame.
void Component::InvokeRepeating(std::string_view method, float delay, float interval) {
    InvokeRepeating(method, {}, delay, interval < 0 ? 0.0f : interval);
}
void Component::InvokeRepeating(std::string_view name, std::function<void()> fn, float delay, float interval) {
    auto& st = S();
    detail::InvokeEntry e;
    e.owner = Id();
    e.comp = this;
    e.name = std::string(name);
    e.fn = std::move(fn);
    // Due times use the scaled clock, and a negative delay counts as 0.
    e.due = st.time + std::max(0.0f, delay);
    e.interval = interval;
    e.lastFrame = -1;
    st.invokes.push_back(std::move(e));
}
void Component::CancelInvoke() { detail::CancelInvokesOf(this); }
// Entries are only marked, because this may be called from inside RunInvokes, which walks the
// vector and removes marked entries when it is done. The id is compared as well as the pointer,
// since a new component can reuse an old address.
void Component::CancelInvoke(std::string_view name) {
    for (auto& e : S().invokes)
        if (e.comp == this && e.owner == Id() && e.name == name) e.cancelled = true;
}
bool Component::IsInvoking() const {
    for (auto& e : S().invokes)
        if (e.comp == this && e.owner == Id() && !e.cancelled) return true;
    return false;
}
bool Component::IsInvoking(std::string_view name) const {
    for (auto& e : S().invokes)
        if (e.comp == this && e.owner == Id() && !e.cancelled && e.name == name) return true;
    return false;
}

namespace detail {
void CancelInvokesOf(Component* c) {
    // Returns when there is no state, because S() would build a new runtime just to search an
    // empty list.
    if (!g_state) return;
    for (auto& e : S().invokes)
        if (e.comp == c) e.cancelled = true;
}
}  // namespace detail

namespace {
void RunInvokes() {
    auto& st = S();
    // The count is fixed up front, so calls added by a callback wait for the next frame even with
    // no delay.
    size_t n = st.invokes.size();
    for (size_t i = 0; i < n; ++i) {
        auto& e = st.invokes[i];
        if (e.cancelled) continue;
        if (!Object::Alive(e.owner)) { e.cancelled = true; continue; }
        // The small tolerance lets a call fire on time when summed frame times fall a rounding
        // error short.
        if (st.time + 1e-9 < e.due) continue;
        if (e.lastFrame == st.frameCount) continue;
        e.lastFrame = st.frameCount;
        bool repeat = e.interval >= 0;
        if (repeat) {
            // at most once a frame; a short interval is "every frame"
            e.due += e.interval;
            if (e.due < st.time) e.due = st.time;
        } else {
            // Finished before the call, so IsInvoking no longer counts it and the callback can
            // schedule itself again.
            e.cancelled = true;
        }
        Component* c = e.comp;
        // the call may add entries and move the vector: hold the callable locally (a move, no copy);
        // the name stays in place so the call can cancel itself by name
        if (e.fn) {
            std::function<void()> fn = std::move(e.fn);
            fn();
            // Looked up by index again, since the reference e may dangle after the call. A
            // repeating entry needs its callable back for the next time.
            st.invokes[i].fn = std::move(fn);
        } else {
            std::string_view name = e.name;  // read only before the method runs
            if (!c->ReceiveMessage(name)) BB_LOG_WARN("Invoke: {} has no method '{}'", c->name(), st.invokes[i].name);
        }
    }
    // drop finished entries
    auto& v = st.invokes;
    v.erase(std::remove_if(v.begin(), v.end(), [](const detail::InvokeEntry& e) { return e.cancelled; }), v.end());
}

// Passes expired entries on to Destroy, which queues them; Frame() flushes that queue right
// afterwards.
void RunDelayedDestroys() {
    auto& st = S();
    if (st.delayedDestroy.empty()) return;
    std::vector<detail::State::Delayed> due;
    auto& v = st.delayedDestroy;
    for (size_t i = 0; i < v.size();) {
        // The last entry fills the gap and i stays put, so the moved entry is tested next. Order
        // is not kept.
        if (v[i].due <= st.time + 1e-9) { due.push_back(v[i]); v[i] = v.back(); v.pop_back(); }
        else ++i;
    }
    for (auto& d : due)
        if (Object* o = Object::Lookup(d.id)) Destroy(o, 0);
}
}  // namespace

// ------------------------------------------------------------------ routines
namespace detail {
namespace {
// Recycled blocks for coroutine frames, which spares the heap when routines start and end often.
// Blocks return to the heap only when the lists are destroyed. There is no lock, so allocation and
// release must stay on one thread.
struct FreeLists {
    std::vector<void*> buckets[16];  // 64-byte classes up to 1 KiB
    ~FreeLists() {
        for (auto& b : buckets)
            for (void* p : b) ::operator delete(p);
    }
};
FreeLists& FL() {
    static FreeLists f;
    return f;
}
}  // namespace

// Rounds up to 64-byte classes: 200 bytes gives class 4, bucket 3 and a 256-byte block. Sizes of 0
// or above 1024 go straight to the heap.
void* RoutineAlloc(size_t size) {
    size_t cls = (size + 63) / 64;
    if (cls == 0 || cls > 16) return ::operator new(size);
    auto& b = FL().buckets[cls - 1];
    if (!b.empty()) { void* p = b.back(); b.pop_back(); return p; }
    return ::operator new(cls * 64);
}
// The size must be the one given to RoutineAlloc. It picks the bucket, and a wrong class would
// later hand out a block that is too small.
void RoutineFree(void* p, size_t size) {
    size_t cls = (size + 63) / 64;
    if (cls == 0 || cls > 16) { ::operator delete(p); return; }
    FL().buckets[cls - 1].push_back(p);
}

// Takes over the coroutine handle and runs it in a recycled or new slot. A routine that finishes
// before its first wait is cleaned up here, and the returned handle then already reads as done.
RoutineHandle StartRoutine(Component* owner, Routine::Handle h, RoutineHandle parent) {
    auto& st = S();
    uint32_t slot;
    if (!st.freeRoutineSlots.empty()) { slot = st.freeRoutineSlots.back(); st.freeRoutineSlots.pop_back(); }
    else { slot = static_cast<uint32_t>(st.routines.size()); st.routines.emplace_back(); }
    auto& r = st.routines[slot];
    r = RoutineSlot{};
    r.h = h;
    r.owner = owner->Id();
    r.comp = owner;
    // A new generation for each start tells a reused slot apart from handles to its earlier
    // occupant.
    r.gen = st.routineGen++;
    r.parent = parent;
    r.startFrame = st.frameCount;
    r.active = true;
    RoutineHandle handle{slot, r.gen};
    // a routine runs at once up to its first wait
    RoutineHandle prev = st.currentRoutine;
    // await_transform reads currentRoutine to find the parent of a nested routine. The old value
    // is restored afterwards because starts can nest.
    st.currentRoutine = handle;
    st.routines[slot].running = true;
    h.resume();
    // Fetched again, because the routine may have started others and made the vector reallocate.
    auto& r2 = S().routines[slot];
    r2.running = false;
    st.currentRoutine = prev;
    if (r2.h.promise().done || r2.stop) {
        r2.h.destroy();
        r2.active = false;
        r2.h = {};
        S().freeRoutineSlots.push_back(slot);
    }
    return handle;
}

// An unknown slot, a free slot and a reused slot all count as done. A handle with slot 3,
// generation 7 is done once slot 3 holds generation 9.
bool RoutineDone(RoutineHandle h) {
    auto& st = S();
    if (h.slot >= st.routines.size()) return true;
    auto& r = st.routines[h.slot];
    return !r.active || r.gen != h.gen;
}

// Ends a suspended routine and its children and frees the slot. A stale handle is ignored, so
// stopping twice does no harm. A running routine is only flagged, and the code that resumed it
// cleans up.
void StopRoutine(RoutineHandle h) {
    auto& st = S();
    if (RoutineDone(h)) return;
    auto& r = st.routines[h.slot];
    if (r.running) { r.stop = true; return; }  // it is on the stack: end it when it suspends
    // children die with their parent
    for (uint32_t i = 0; i < st.routines.size(); ++i) {
        auto& c = st.routines[i];
        if (c.active && c.parent == h) StopRoutine(RoutineHandle{i, c.gen});
    }
    auto& rr = st.routines[h.slot];
    if (rr.h) rr.h.destroy();
    rr.h = {};
    rr.active = false;
    st.freeRoutineSlots.push_back(h.slot);
}

void StopRoutinesOf(Component* c) {
    if (!g_state) return;
    auto& st = S();
    for (uint32_t i = 0; i < st.routines.size(); ++i) {
        auto& r = st.routines[i];
        if (r.active && r.comp == c) StopRoutine(RoutineHandle{i, r.gen});
    }
}
}  // namespace detail

// Rethrows to learn the type, then logs. The exception goes no further, so the frame and the other
// routines carry on while this one goes to its final suspend point.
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
    until = S().time + w.seconds;
    frame = S().frameCount;
    return {};
}
// Runs on the unscaled clock, so it goes on at time scale 0. That clock grows by the capped frame
// time, so a long stall counts for no more than the cap.
std::suspend_always Routine::promise_type::await_transform(WaitForSecondsRealtime w) {
    wait = WaitKind::Realtime;
    until = S().unscaledTime + w.seconds;
    frame = S().frameCount;
    return {};
}
std::suspend_always Routine::promise_type::await_transform(NextFrame) {
    wait = WaitKind::NextFrame;
    frame = S().frameCount;
    return {};
}
// The condition is first tested in the next frame, even if it already holds now.
std::suspend_always Routine::promise_type::await_transform(WaitUntil w) {
    wait = WaitKind::Until;
    condition = std::move(w.condition);
    frame = S().frameCount;
    return {};
}
std::suspend_always Routine::promise_type::await_transform(WaitWhile w) {
    wait = WaitKind::While;
    condition = std::move(w.condition);
    frame = S().frameCount;
    return {};
}
// Starts the child at once, up to its first wait, with the current routine as parent so that
// stopping the parent can stop it too. Even if the child finishes immediately, the parent resumes
// no earlier than the next frame.
std::suspend_always Routine::promise_type::await_transform(Routine&& childRoutine) {
    auto& st = S();
    wait = WaitKind::Child;
    frame = st.frameCount;
    RoutineHandle me = st.currentRoutine;
    Component* owner = (me.slot < st.routines.size()) ? st.routines[me.slot].comp : nullptr;
    Routine::Handle ch = childRoutine.Release();
    // With nothing to run, the child handle is reset, and RunRoutines treats that as ready.
    if (!ch || !owner) { if (ch) ch.destroy(); child = {}; return {}; }
    child = detail::StartRoutine(owner, ch, me);
    return {};
}

// Release() hands the coroutine over, so each path must either pass the handle to StartRoutine or
// destroy it.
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

namespace {
void RunRoutines() {
    auto& st = S();
    // Slots appended during the pass are not visited. A routine started into a recycled slot
    // further on is visited, but its frame stamp holds it back.
    size_t n = st.routines.size();
    for (uint32_t i = 0; i < n; ++i) {
        auto& r = st.routines[i];
        if (!r.active || r.running) continue;
        if (!Object::Alive(r.owner)) { detail::StopRoutine({i, r.gen}); continue; }
        auto& p = r.h.promise();
        if (p.frame >= st.frameCount) continue;  // never twice in the frame that began the wait
        bool ready = false;
        switch (p.wait) {
            case Routine::WaitKind::None:
            case Routine::WaitKind::NextFrame: ready = true; break;
            case Routine::WaitKind::Seconds: ready = st.time + 1e-9 >= p.until; break;
            case Routine::WaitKind::Realtime: ready = st.unscaledTime + 1e-9 >= p.until; break;
            case Routine::WaitKind::Until: ready = !p.condition || p.condition(); break;
            case Routine::WaitKind::While: ready = !p.condition || !p.condition(); break;
            // A stopped child counts as done as well, so the parent goes on. A child in a lower
            // slot than its parent can release it in the same pass; one in a higher slot releases
            // it a frame later.
            case Routine::WaitKind::Child: ready = !p.child || detail::RoutineDone(p.child); break;
        }
        if (!ready) continue;
        RoutineHandle me{i, r.gen};
        RoutineHandle prev = st.currentRoutine;
        st.currentRoutine = me;
        p.wait = Routine::WaitKind::None;
        r.running = true;
        // The handle is copied, because r may dangle once the routine starts others.
        Routine::Handle h = r.h;
        h.resume();
        auto& r2 = st.routines[i];  // the vector may have grown
        r2.running = false;
        st.currentRoutine = prev;
        // running is already false here, so StopRoutine really frees the slot and does not just
        // set the flag again. It also ends children that are still active.
        if (r2.h.promise().done || r2.stop) {
            r2.stop = false;
            detail::StopRoutine(me);
        }
    }
}
}  // namespace

// ------------------------------------------------------------------ the frame
void Runtime::Frame(float realDt) {
    auto& st = S();
    if (realDt < 0) realDt = 0;
    // The cap applies to both clocks, so after a long stall game time falls behind real time and
    // does not jump.
    float dt = std::min(realDt, Time::maximumDeltaTime);
    st.unscaledDeltaTime = dt;
    st.deltaTime = dt * st.timeScale;
    st.unscaledTime += dt;
    st.time += st.deltaTime;
    // Advanced before any callbacks, so all the frame stamps taken below carry the new number.
    st.frameCount++;

    for (auto& s : systems_) s.ptr->EarlyUpdate();

    RuntimeLists::RunStarts();

    // physics steps from the accumulator of scaled time
    st.fixedAccumulator += st.deltaTime;
    int steps = 0;
    // With a step of 0.02 and 0.05 accumulated, two steps run and 0.01 carries over. The tolerance
    // keeps rounding from delaying a step that is due. At most 16 steps run per frame.
    while (st.fixedAccumulator + 1e-9 >= st.fixedDeltaTime && steps < 16) {
        st.fixedAccumulator -= st.fixedDeltaTime;
        // While this is set, Time::deltaTime() returns the fixed step, so FixedUpdate code can use
        // either call.
        st.inFixed = true;
        RuntimeLists::RunPhase(1);
        for (size_t i = 0; i < systems_.size(); ++i) systems_[i].ptr->FixedStep(st.fixedDeltaTime);
        st.inFixed = false;
        ++steps;
    }
    if (steps == 16) st.fixedAccumulator = 0;  // a spiral of death is worse than a slow step

    // A second pass starts what the fixed steps created, so it takes part in this frame's Update.
    RuntimeLists::RunStarts();
    RuntimeLists::RunPhase(0);
    RunInvokes();
    RunRoutines();
    for (size_t i = 0; i < systems_.size(); ++i) systems_[i].ptr->Update(st.deltaTime);
    RuntimeLists::RunPhase(2);
    for (size_t i = 0; i < systems_.size(); ++i) systems_[i].ptr->LateUpdate();

    // Goes before the flush, so objects whose delay has run out die in this frame.
    RunDelayedDestroys();
    FlushDestroyQueue();
    // Scenes change only here, after the phases, so no component sees its scene vanish in the
    // middle of an Update.
    SceneManager::ProcessPendingLoad();
    RuntimeLists::Compact();
}

// ------------------------------------------------------------------ scenes
void BuildSceneFromData(const std::string& name, bool& found);  // resources/Prefab.cpp

// Only records the request, which is served at the end of the frame. If several arrive before
// then, the last one wins.
void SceneManager::LoadScene(const std::string& name) {
    auto& st = S();
    st.pendingScene = name;
    st.loadPending = true;
}
void SceneManager::RegisterBuilder(const std::string& name, std::function<void()> builder) {
    S().builders[name] = std::move(builder);
}
const std::string& SceneManager::ActiveSceneName() { return S().activeScene; }
bool SceneManager::LoadPending() { return S().loadPending; }
int64_t SceneManager::FramesSinceLoad() { return S().frameCount - S().sceneLoadFrame; }
void SceneManager::AddLoadedHandler(void (*fn)(const std::string&)) {
    auto& h = S().loadedHandlers;
    if (std::find(h.begin(), h.end(), fn) == h.end()) h.push_back(fn);
}
void SceneManager::Reset() {
    auto& st = S();
    st.builders.clear();
    st.loadedHandlers.clear();
    st.activeScene.clear();
    st.loadPending = false;
}

void SceneManager::ProcessPendingLoad() {
    auto& st = S();
    if (!st.loadPending) return;
    // Cleared before any scene code runs, so a LoadScene from a hook, builder or handler stays
    // pending for the next frame. The name is copied because such a call overwrites pendingScene.
    st.loadPending = false;
    std::string name = st.pendingScene;
    auto it = st.builders.find(name);
    // A registered builder takes precedence over scene data of the same name. If neither exists,
    // the current scene is left untouched.
    bool hasData = it != st.builders.end() || HasScene(name);
    if (!hasData) {
        BB_LOG_ERROR("LoadScene: no scene named '{}' (no builder, no Scenes/{} file); staying in '{}'", name, name,
                     st.activeScene);
        return;
    }
    // Systems hear of the unload while the old objects still exist.
    for (size_t i = 0; i < Runtime::Get().systems_.size(); ++i) Runtime::Get().systems_[i].ptr->OnSceneUnload();
    // the old scene goes, persistent roots stay
    std::vector<GameObject*> doomed;
    // Gathered first, because destroying a root edits st.roots.
    for (GameObject* r : st.roots)
        if (!r->persistent_) doomed.push_back(r);
    for (GameObject* g : doomed) detail::DestroyObjectNow(g);
    // Clears what the OnDestroy hooks queued before the new scene is built.
    FlushDestroyQueue();
    // Set before building, so code that runs during the build sees the new name and zero frames
    // since the load.
    st.activeScene = name;
    st.sceneLoadFrame = st.frameCount;
    if (it != st.builders.end()) {
        // Runs a copy, so a builder that registers its own name again does not replace the
        // function being executed.
        auto fn = it->second;
        fn();
    } else {
        bool found = false;
        BuildSceneFromData(name, found);
    }
    // Copied so that a handler may register others; those first run on the next load.
    auto handlers = st.loadedHandlers;
    for (auto fn : handlers) fn(name);
}

}  // namespace eng
