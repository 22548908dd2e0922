// Scene objects and components: creation, activation, hierarchy, lookups, calls by name.
#include <algorithm>

#include "engine/core/Ref.h"
#include "engine/core/Runtime.h"
#include "engine/core/detail/RuntimeState.h"
#include "engine/util/Log.h"

namespace eng {
using detail::CoreAccess;
using detail::RuntimeState;

// ------------------------------------------------------------------ waking and sleeping
namespace detail {

// The flag is set before the hook, so an Awake that leads back here does not run twice, and later
// activations skip it.
void CoreAccess::Wake(Component* c) {
    if (c->awoken_) return;
    c->awoken_ = true;
    c->Awake();
}

// enableCalled_ pairs the hooks: OnEnable runs once until Disable clears the flag. The lists are
// joined before OnEnable, so a hook that disables the component again can take it back out. The
// start queued after that does no harm, since RunStarts checks isActiveAndEnabled.
void CoreAccess::Enable(Component* c) {
    if (!c->enabled_ || c->enableCalled_ || c->destroyed_ || !c->go_->activeInHierarchy_) return;
    c->enableCalled_ = true;
    AddToLists(c);
    c->OnEnable();
    QueueStart(c);
}

void CoreAccess::Disable(Component* c) {
    RemoveFromLists(c);
    // False when OnEnable never ran, for example on a component that was added disabled; then no
    // OnDisable is due.
    if (c->enableCalled_) {
        c->enableCalled_ = false;
        c->OnDisable();
    }
}

}  // namespace detail

// ------------------------------------------------------------------ components
Component::~Component() = default;

Transform* Component::transform() const { return go_ ? go_->transform() : nullptr; }
const std::string& Component::name() const {
    static const std::string empty;
    return go_ ? go_->name() : empty;
}
// A component also counts as queued when its object is, though its own flag is unset.
bool Component::IsDestroyQueued() const { return destroyQueued_ || destroyed_ || (go_ && go_->IsDestroyQueued()); }
bool Component::isActiveAndEnabled() const { return go_ && enabled_ && go_->activeInHierarchy() && !destroyed_; }

const char* Component::TypeName() const { return typeid(*this).name(); }

namespace {
uint64_t g_structureVersion = 0;
}  // namespace

uint64_t GameObject::StructureVersion() { return g_structureVersion + Transform::HierarchyVersion(); }
void GameObject::NoteStructureChanged() { ++g_structureVersion; }

void Component::SetEnabled(bool value) {
    if (enabled_ == value) return;
    enabled_ = value;
    GameObject::NoteStructureChanged();
    // Here only the flag is stored; ActivateComponents passes it to Enable once the object is
    // active.
    if (!go_ || !go_->activeInHierarchy() || !awoken_ || destroyed_) return;
    if (value) CoreAccess::Enable(this);
    else CoreAccess::Disable(this);
}

// ------------------------------------------------------------------ game objects
GameObject* GameObject::Create(std::string name, Transform* parent) {
    auto& st = RuntimeState();
    std::unique_ptr<GameObject> go(new GameObject());
    go->name_ = std::move(name);
    go->transform_ = std::make_unique<Transform>(go.get());
    GameObject* raw = go.get();
    // The size before the push is the new slot; DestroyObjectNow relies on this index to find the
    // owner entry.
    raw->ownerIndex_ = static_cast<int>(st.objects.size());
    st.objects.push_back(std::move(go));
    // Every object starts as a root, even one with a parent, which SetParent then applies.
    st.roots.push_back(raw);
    Transform::NoteHierarchyChanged();
    if (parent) raw->transform_->SetParent(parent, false);
    return raw;
}

GameObject::~GameObject() = default;

bool GameObject::IsPersistent() const { return transform_->root()->gameObject()->persistent_; }

const std::vector<GameObject*>& GameObject::Roots() { return RuntimeState().roots; }

// Gives the number of roots, one past the last index, when this object is not a root.
int GameObject::RootIndex() const {
    auto& r = RuntimeState().roots;
    return static_cast<int>(std::find(r.begin(), r.end(), this) - r.begin());
}

void GameObject::SetRootIndex(int index) {
    auto& r = RuntimeState().roots;
    auto it = std::find(r.begin(), r.end(), this);
    if (it == r.end()) return;
    r.erase(it);
    // Clamped after the removal: with 3 roots, index 9 becomes 2, the last place.
    index = std::clamp(index, 0, static_cast<int>(r.size()));
    r.insert(r.begin() + index, this);
    Transform::NoteHierarchyChanged();
}

void GameObject::ChangeParent(Transform* p) {
    Transform* t = transform_.get();
    auto& roots = RuntimeState().roots;
    if (t->parent_) {
        auto& c = t->parent_->children_;
        c.erase(std::find(c.begin(), c.end(), t));
    } else {
        auto it = std::find(roots.begin(), roots.end(), this);
        if (it != roots.end()) roots.erase(it);
    }
    t->parent_ = p;
    Transform::NoteHierarchyChanged();
    if (p) p->children_.push_back(t);
    else {
        roots.push_back(this);
        // IsPersistent reads the flag on the root only, so a value left from an earlier time as a
        // root must not count again.
        persistent_ = false;
    }
    // The links are complete by now, because the hooks run from PropagateActive may look at the
    // hierarchy.
    bool parentActive = p ? p->gameObject()->activeInHierarchy_ : true;
    PropagateActive(parentActive);
}

// Stores the object's own wish; under an inactive parent no hook runs until the parent turns
// active.
void GameObject::SetActive(bool value) {
    if (activeSelf_ == value) return;
    activeSelf_ = value;
    Transform* p = transform_->parent();
    PropagateActive(p ? p->gameObject()->activeInHierarchy_ : true);
}

namespace {
int g_activationBatches = 0;
std::vector<Ref<GameObject>> g_batchedActivations;
}  // namespace

GameObject::ActivationBatch::ActivationBatch() { ++g_activationBatches; }

GameObject::ActivationBatch::~ActivationBatch() {
    if (--g_activationBatches > 0) return;
    std::vector<Ref<GameObject>> woken;
    // Swapped out first, so a batch opened by an Awake fills the shared list without disturbing
    // this loop. An object that went off and on again is listed twice, but its second pass finds
    // the component flags set and does nothing.
    woken.swap(g_batchedActivations);
    for (const Ref<GameObject>& r : woken)
        if (GameObject* g = r.get(); g && g->activeInHierarchy_) g->ActivateComponents();
}

void GameObject::PropagateActive(bool parentActive) {
    bool now = parentActive && activeSelf_ && !destroyQueued_;
    // With no change here the whole subtree can be skipped, since children depend only on this
    // result and their own flag.
    if (now == activeInHierarchy_) return;
    activeInHierarchy_ = now;
    NoteStructureChanged();
    if (now && g_activationBatches > 0) g_batchedActivations.emplace_back(this);
    else if (now) ActivateComponents();
    else DeactivateComponents();
    // copy: hooks may re-parent children. One shared list serves every level of the walk, so
    // showing and hiding pooled objects allocates nothing once it has grown.
    static std::vector<Transform*> kids;
    // Each level owns the range from..to: 3 children take slots 0 to 2, and the first one's 2
    // children take 3 and 4, then cut the list back to 3. Access is by index because a nested
    // insert may move the storage.
    const size_t from = kids.size();
    kids.insert(kids.end(), transform_->children().begin(), transform_->children().end());
    const size_t to = kids.size();
    for (size_t i = from; i < to; ++i) {
        Transform* k = kids[i];
        if (Object::Alive(k->Id()) && k->parent() == transform_.get()) k->gameObject()->PropagateActive(activeInHierarchy_);
    }
    kids.resize(from);
}

void GameObject::ActivateComponents() {
    // Index and size are read anew each pass, as an Awake may add components. Each one is woken
    // and enabled before the next, so the first OnEnable runs ahead of the second Awake.
    for (size_t i = 0; i < components_.size(); ++i) {
        Component* c = components_[i].get();
        if (c->destroyed_) continue;
        if (!activeInHierarchy_) return;  // a hook turned us off again
        CoreAccess::Wake(c);
        CoreAccess::Enable(c);
    }
}

void GameObject::DeactivateComponents() {
    for (size_t i = 0; i < components_.size(); ++i) {
        Component* c = components_[i].get();
        // Turning the object off stops routines; SetEnabled(false) alone does not, as it calls
        // only Disable.
        detail::StopRoutinesOf(c);
        CoreAccess::Disable(c);
    }
}

Component* GameObject::AddComponentRaw(std::unique_ptr<Component> c, uint8_t hookMask) {
    Component* raw = c.get();
    raw->go_ = this;
    raw->hooks_ = hookMask;
    components_.push_back(std::move(c));
    NoteStructureChanged();
    // Runs on inactive objects too, before Awake; go_ and hooks_ must be set by then.
    raw->OnAttached();
    if (activeInHierarchy_) {
        CoreAccess::Wake(raw);
        CoreAccess::Enable(raw);
    }
    return raw;
}

bool GameObject::SendMessage(std::string_view method) {
    bool any = false;
    // Copied because the members can't be read once a receiver has destroyed this object.
    ObjectId self = Id();
    for (size_t i = 0; i < components_.size(); ++i) {
        Component* c = components_[i].get();
        if (c->destroyed_) continue;
        any |= c->ReceiveMessage(method);
        if (!Object::Alive(self)) break;  // a receiver destroyed us at once
    }
    return any;
}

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
    // "/Root/Child/Leaf" gives first "Root" and rest "Child/Leaf". Without the leading slash,
    // first may match at any depth.
    std::string_view rest = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    // breadth over roots first, then deeper objects, in creation order
    std::vector<GameObject*> queue(RuntimeState().roots.begin(), RuntimeState().roots.end());
    for (size_t i = 0; i < queue.size(); ++i) {
        GameObject* g = queue[i];
        // Skips the children as well, since they are queued only further down.
        if (!g->activeInHierarchy_ || g->destroyQueued_) continue;
        if (g->name_ == first) {
            if (rest.empty()) return g;
            // When the rest of the path is not found here, the search goes on to other objects of
            // the same name.
            if (Transform* t = g->transform_->Find(rest))
                if (t->gameObject()->activeInHierarchy_) return t->gameObject();
        }
        if (!fromRoot)
            for (Transform* c : g->transform_->children()) queue.push_back(c->gameObject());
    }
    return nullptr;
}

GameObject* GameObjectOf(Object* obj) {
    if (auto* g = dynamic_cast<GameObject*>(obj)) return g;
    if (auto* c = dynamic_cast<Component*>(obj)) return c->gameObject();
    if (auto* t = dynamic_cast<Transform*>(obj)) return t->gameObject();
    return nullptr;
}

void DontDestroyOnLoad(GameObject* obj) {
    if (!obj) return;
    if (obj->transform()->parent()) {
        BB_LOG_WARN("DontDestroyOnLoad only works for root objects; '{}' is a child of '{}' and goes with its scene",
                    obj->name(), obj->transform()->parent()->name());
        return;
    }
    // Children need no mark of their own, since IsPersistent asks their root.
    CoreAccess::SetPersistentRoot(obj);
}

}  // namespace eng
