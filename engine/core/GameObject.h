#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"

namespace eng {

/// A scene object: a name, an active flag, a layer, a Transform and components.
/// Objects are owned by the runtime; Destroy is deferred to the end of the frame.
class GameObject : public Object {
public:
    /// Creates an active object at the root (or under `parent`, keeping local zero pose).
    static GameObject* Create(std::string name = "GameObject", Transform* parent = nullptr);
    ~GameObject() override;

    const std::string& name() const { return name_; }
    void SetName(std::string n) { name_ = std::move(n); }
    const std::string& tag() const { return tag_; }
    void SetTag(std::string t) { tag_ = std::move(t); }
    Transform* transform() const { return transform_.get(); }
    int layer() const { return layer_; }
    void SetLayer(int layer) { layer_ = layer & 31; }

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool value);
    /// While one lives, objects that become active wait with Awake/OnEnable until the last one ends, then
    /// wake in the order they became active. A scene from data sets all its roots active inside one, so an
    /// Awake can find any root of the scene, also one further down the file.
    class ActivationBatch {
    public:
        ActivationBatch();
        ~ActivationBatch();
        ActivationBatch(const ActivationBatch&) = delete;
        ActivationBatch& operator=(const ActivationBatch&) = delete;
    };

    template <class T> T* AddComponent();
    template <class T> T* GetComponent() const;
    template <class T> std::vector<T*> GetComponents() const;
    template <class T> T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T> std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    template <class T> T* GetComponentInParent() const;
    /// This object's components, then each ancestor's.
    template <class T> std::vector<T*> GetComponentsInParent(bool includeInactive = false) const;
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    /// Adds an already constructed component (prefab loading); runs the hooks as AddComponent does.
    Component* AddComponentRaw(std::unique_ptr<Component> c, uint8_t hookMask);

    /// Calls `method` on every component that lists it; false when none did.
    bool SendMessage(std::string_view method);

    /// Swaps the Transform for a subclass (a UI rect transform), keeping pose and hierarchy.
    template <class T> T* ReplaceTransform();

    /// True when this object's root is kept across scene loads.
    bool IsPersistent() const;
    bool IsDestroyQueued() const { return destroyQueued_; }

    /// The first active object with this name, or a path "Root/Child/Leaf" from an active object.
    static GameObject* Find(std::string_view nameOrPath);
    /// All live root objects in sibling order (persistent ones included).
    static const std::vector<GameObject*>& Roots();
    /// Changes whenever an object turns active or inactive in the hierarchy, a component is
    /// enabled, disabled, added or removed, or the hierarchy changes (Transform::HierarchyVersion):
    /// what a walk over the scene found (which components take part, in which order) holds while
    /// it is the same.
    static uint64_t StructureVersion();

    // used by Transform
    int RootIndex() const;
    void SetRootIndex(int index);
    void ChangeParent(Transform* parent);

private:
    friend struct detail::CoreAccess;
    friend class Component;
    GameObject() = default;
    static void NoteStructureChanged();
    void PropagateActive(bool parentActive);
    void ActivateComponents();
    void DeactivateComponents();

    std::string name_;
    std::string tag_ = "Untagged";
    std::unique_ptr<Transform> transform_;
    std::vector<std::unique_ptr<Component>> components_;
    int layer_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    bool destroyQueued_ = false;
    bool persistent_ = false;  // meaningful on roots
    int ownerIndex_ = -1;      // slot in the runtime's object list
};

/// Queues an object or component for destruction at the end of this frame (or after `delay` seconds).
void Destroy(Object* obj, float delay);
inline void Destroy(Object* obj) { Destroy(obj, 0.0f); }
/// Destroys at once (scene unloads and tests); prefer Destroy in game code.
void DestroyImmediate(Object* obj);
/// Keeps a root object (and its children) across scene loads. Only roots can be kept: a child is
/// refused with a log line (keeping it would keep its whole root, a Canvas with its screens).
void DontDestroyOnLoad(GameObject* obj);

// ---- templates ----

template <class T>
T* GameObject::AddComponent() {
    static_assert(std::is_base_of_v<Component, T>, "components derive from eng::Component");
    auto c = std::make_unique<T>();
    T* raw = c.get();
    AddComponentRaw(std::move(c), HookMaskOf<T>());
    return raw;
}

template <class T>
T* GameObject::GetComponent() const {
    for (const auto& c : components_)
        if (!c->destroyed_)
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
    return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponents() const {
    std::vector<T*> out;
    for (const auto& c : components_)
        if (!c->destroyed_)
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    return out;
}

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy_) return nullptr;
    if (T* t = GetComponent<T>()) return t;
    for (Transform* ch : transform_->children())
        if (T* t = ch->gameObject()->GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> out;
    if (!includeInactive && !activeInHierarchy_) return out;
    for (T* t : GetComponents<T>()) out.push_back(t);
    for (Transform* ch : transform_->children())
        for (T* t : ch->gameObject()->GetComponentsInChildren<T>(includeInactive)) out.push_back(t);
    return out;
}

template <class T>
T* GameObject::GetComponentInParent() const {
    for (Transform* t = transform_.get(); t; t = t->parent())
        if (T* c = t->gameObject()->GetComponent<T>()) return c;
    return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponentsInParent(bool includeInactive) const {
    std::vector<T*> out;
    for (Transform* t = transform_.get(); t; t = t->parent()) {
        GameObject* g = t->gameObject();
        if (!includeInactive && !g->activeInHierarchy()) continue;
        for (T* c : g->GetComponents<T>()) out.push_back(c);
    }
    return out;
}

/// The scene object `obj` belongs to: itself, or a component's or a transform's object (null for null).
GameObject* GameObjectOf(Object* obj);

/// The first component of type T in any live object (roots in order, depth first).
template <class T>
T* FindObjectOfType(bool includeInactive = false) {
    for (GameObject* r : GameObject::Roots())
        if (T* t = r->GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
}
template <class T>
std::vector<T*> FindObjectsOfType(bool includeInactive = false) {
    std::vector<T*> out;
    for (GameObject* r : GameObject::Roots())
        for (T* t : r->GetComponentsInChildren<T>(includeInactive)) out.push_back(t);
    return out;
}

template <class T>
T* GameObject::ReplaceTransform() {
    static_assert(std::is_base_of_v<Transform, T>);
    if (auto* already = dynamic_cast<T*>(transform_.get())) return already;
    auto nt = std::make_unique<T>(this);
    Transform* old = transform_.get();
    nt->localPos_ = old->localPos_;
    nt->localRot_ = old->localRot_;
    nt->localScale_ = old->localScale_;
    nt->parent_ = old->parent_;
    nt->children_ = old->children_;
    for (Transform* c : nt->children_) c->parent_ = nt.get();
    if (old->parent_)
        for (Transform*& c : old->parent_->children_)
            if (c == old) c = nt.get();
    T* raw = nt.get();
    transform_ = std::move(nt);
    raw->MarkDirty();
    Transform::NoteHierarchyChanged();
    return raw;
}

template <class T> T* Component::GetComponent() const { return go_->GetComponent<T>(); }
template <class T> T* Component::GetComponentInChildren(bool inc) const { return go_->GetComponentInChildren<T>(inc); }
template <class T> T* Component::AddComponent() { return go_->AddComponent<T>(); }

}  // namespace eng
