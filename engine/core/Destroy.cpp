// Destruction: queued by Destroy, flushed at one point of the frame, objects looked up again by id.
#include <algorithm>

#include "engine/core/Runtime.h"
#include "engine/core/detail/RuntimeState.h"

namespace eng {
using detail::CoreAccess;
using detail::RuntimeState;

namespace detail {

// Ends the component's life without freeing it: the pointer stays in components_, so
// DestroyObjectNow can go on walking by index. destroyed_ is set before OnDestroy, so destroying
// it again from that hook returns at once. A component that never had Awake gets no OnDestroy
// either.
void CoreAccess::DestroyComponentNow(Component* c) {
    if (c->destroyed_) return;
    StopRoutinesOf(c);
    CancelInvokesOf(c);
    Disable(c);
    c->destroyed_ = true;
    if (c->awoken_) c->OnDestroy();
}

void CoreAccess::RemoveComponent(Component* c) {
    DestroyComponentNow(c);
    // Searched only now, because the hooks that just ran may have changed the vector.
    auto& v = c->go_->components_;
    for (auto it = v.begin(); it != v.end(); ++it)
        if (it->get() == c) {
            // Erasing the unique_ptr deletes the component, so c dangles from here on.
            v.erase(it);
            GameObject::NoteStructureChanged();
            return;
        }
}

void CoreAccess::DestroyObjectNow(GameObject* go) {
    if (!Object::Alive(go->Id())) return;
    // DestroyImmediate comes here without MarkQueued, so the flag is set here as well;
    // PropagateActive then keeps the object inactive even if a hook turns it on.
    go->destroyQueued_ = true;
    // OnDisable across the hierarchy first, then OnDestroy, children before parents
    if (go->activeInHierarchy_) go->PropagateActive(false);
    while (go->transform()->childCount() > 0) {
        Transform* child = go->transform()->GetChild(go->transform()->childCount() - 1);
        DestroyObjectNow(child->gameObject());
    }
    for (size_t i = go->components_.size(); i-- > 0;) DestroyComponentNow(go->components_[i].get());
    // hooks may have added children late; take them too
    while (go->transform()->childCount() > 0)
        DestroyObjectNow(go->transform()->GetChild(go->transform()->childCount() - 1)->gameObject());
    auto& st = RuntimeState();
    Transform* t = go->transform();
    if (t->parent()) {
        auto& c = t->parent()->children_;
        c.erase(std::find(c.begin(), c.end(), t));
        t->parent_ = nullptr;
    } else {
        auto it = std::find(st.roots.begin(), st.roots.end(), go);
        if (it != st.roots.end()) st.roots.erase(it);
    }
    Transform::NoteHierarchyChanged();
    const int idx = go->ownerIndex_;
    // Swap with the last slot and pop: of 5 objects, removing slot 1 moves slot 4 there and sets
    // its ownerIndex_ to 1. The dead object is held aside so that its destructor runs once the
    // list is consistent again.
    if (idx >= 0 && idx < static_cast<int>(st.objects.size()) && st.objects[static_cast<size_t>(idx)].get() == go) {
        std::unique_ptr<GameObject> dead = std::move(st.objects[static_cast<size_t>(idx)]);
        if (static_cast<size_t>(idx) != st.objects.size() - 1) {
            st.objects[static_cast<size_t>(idx)] = std::move(st.objects.back());
            st.objects[static_cast<size_t>(idx)]->ownerIndex_ = idx;
        }
        st.objects.pop_back();
        dead.reset();
    }
}

// True only for the first request, so repeated Destroy calls queue an object once.
bool CoreAccess::MarkQueued(Object* obj) {
    if (auto* go = dynamic_cast<GameObject*>(obj)) {
        if (go->destroyQueued_) return false;
        go->destroyQueued_ = true;
        return true;
    }
    if (auto* c = dynamic_cast<Component*>(obj)) {
        if (c->destroyQueued_) return false;
        c->destroyQueued_ = true;
        return true;
    }
    return false;  // a transform goes with its object
}

void CoreAccess::FlushDestroyQueue() {
    auto& st = RuntimeState();
    auto destroyAll = [](const std::vector<ObjectId>& q) {
        // Ids, not pointers: an earlier entry may already have deleted a later one, such as a
        // child gone with its parent.
        for (ObjectId id : q) {
            Object* o = Object::Lookup(id);
            if (!o) continue;
            if (auto* go = dynamic_cast<GameObject*>(o)) DestroyObjectNow(go);
            else if (auto* c = dynamic_cast<Component*>(o)) RemoveComponent(c);
        }
    };
    // Hooks may queue more, so each round takes what the last one left; after 64 rounds the rest
    // waits for the next flush.
    for (size_t guard = 0; !st.destroyQueue.empty() && guard < 64; ++guard) {
        if (st.flushing) {  // a flush from inside a destroy: its own list
            std::vector<ObjectId> q;
            q.swap(st.destroyQueue);
            destroyAll(q);
            continue;
        }
        st.flushing = true;
        st.destroyWalk.clear();
        st.destroyWalk.swap(st.destroyQueue);  // the queue takes the walk list's empty room
        destroyAll(st.destroyWalk);
        st.destroyWalk.clear();
        st.flushing = false;
    }
}

void CoreAccess::RunDelayedDestroys() {
    auto& st = RuntimeState();
    if (st.delayedDestroy.empty()) return;
    std::vector<State::Delayed>& due = st.delayedDue;  // Destroy(o, 0) below only queues: no reentry
    due.clear();
    auto& v = st.delayedDestroy;
    for (size_t i = 0; i < v.size();) {
        if (v[i].due <= st.time + 1e-9) {
            due.push_back(v[i]);
            // The last entry fills the gap and i stays, so that entry is tested too: at time 6,
            // dues 5, 9, 4 give up 5, then 4, and keep 9.
            v[i] = v.back();
            v.pop_back();
        } else {
            ++i;
        }
    }
    for (auto& d : due)
        if (Object* o = Object::Lookup(d.id)) Destroy(o, 0);
    due.clear();
}

}  // namespace detail

void Destroy(Object* obj, float delay) {
    if (!obj || !Object::Alive(obj->Id())) return;
    auto& st = RuntimeState();
    // A delayed request leaves destroyQueued_ unset until it is due; a negative delay counts as
    // none.
    if (delay > 0) {
        st.delayedDestroy.push_back({obj->Id(), st.time + delay});
        return;
    }
    if (CoreAccess::MarkQueued(obj)) st.destroyQueue.push_back(obj->Id());
}

// Runs the hooks and frees the memory before it returns; a transform matches neither cast and is
// left alone.
void DestroyImmediate(Object* obj) {
    if (!obj || !Object::Alive(obj->Id())) return;
    if (auto* go = dynamic_cast<GameObject*>(obj)) CoreAccess::DestroyObjectNow(go);
    else if (auto* c = dynamic_cast<Component*>(obj)) CoreAccess::RemoveComponent(c);
}

}  // namespace eng
