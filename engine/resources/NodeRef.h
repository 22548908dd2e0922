#pragma once
#include <string>
#include <string_view>
#include <type_traits>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/resources/Reflection.h"

namespace eng {

/// The node a path names, starting at `from`: "" or "." is `from` itself, ".." its parent,
/// "a/b" a child path (inactive children too), "../Sibling/Child" mixes both, and a leading "/"
/// starts at a root object ("/Canvas/Panel"). Null when nothing is there.
Transform* ResolveNodePath(Transform* from, std::string_view path);
/// The path from `from` to `to` as ResolveNodePath reads it ("" when either is null).
std::string RelativeNodePath(const Transform* from, const Transform* to);

/// A link from one component to another node of its template or scene: a component (Graphic, Text,
/// Camera, Collider ...) or a transform (Transform, RectTransform). Code sets it directly; data files
/// give a path relative to the owner, resolved once the whole tree (the whole scene) exists and before
/// anything in it wakes (NodeField does that); a path set from code resolves from the owner's Awake.
template <class T>
class NodeRef {
public:
    NodeRef() = default;
    NodeRef(T* p) { Set(p); }
    NodeRef& operator=(T* p) {
        Set(p);
        return *this;
    }

    T* get() const {
        if constexpr (std::is_base_of_v<Transform, T>) {
            GameObject* g = node_.get();
            return g ? dynamic_cast<T*>(g->transform()) : nullptr;
        } else {
            return comp_.get();
        }
    }
    T* operator->() const { return get(); }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(const T* p) const { return get() == p; }

    /// The path read from data ("" when set from code).
    const std::string& path() const { return path_; }
    bool pending() const { return pending_; }
    void SetPath(std::string p) {
        path_ = std::move(p);
        pending_ = !path_.empty();
        node_.Reset();
        comp_.Reset();
    }
    /// Finds what the path names, from `owner`; false (and nothing linked) when the path names no
    /// node or the node has no T. Nothing to do (true) when no path is waiting.
    bool Resolve(Transform* owner) {
        if (!pending_) return true;
        pending_ = false;
        Transform* t = ResolveNodePath(owner, path_);
        if (!t) return false;
        if constexpr (std::is_base_of_v<Transform, T>) {
            // a node below may still carry a plain transform until its own UI parts wake up: give
            // it its rect now (safe: nothing below the owner is awake yet). A node elsewhere is
            // left alone and read when it has one.
            GameObject* g = t->gameObject();
            if constexpr (requires { T::Require(g); })
                if (t->IsChildOf(owner)) T::Require(g);  // `t` is gone after this
            node_ = g;
            return true;
        } else {
            T* c = t->gameObject()->template GetComponent<T>();
            if (!c) return false;
            comp_ = c;
            return true;
        }
    }
    /// What to write back to data: the path from `owner`.
    std::string PathFrom(const Transform* owner) const {
        if (pending_) return path_;
        T* p = get();
        if (!p) return "";
        if constexpr (std::is_base_of_v<Transform, T>) return RelativeNodePath(owner, p);
        else return RelativeNodePath(owner, p->transform());
    }

private:
    void Set(T* p) {
        path_.clear();
        pending_ = false;
        node_.Reset();
        comp_.Reset();
        if (!p) return;
        if constexpr (std::is_base_of_v<Transform, T>) node_ = p->gameObject();
        else comp_ = p;
    }
    Ref<GameObject> node_;                                                    // rect transforms: the node
    Ref<std::conditional_t<std::is_base_of_v<Transform, T>, Component, T>> comp_;  // components
    std::string path_;
    bool pending_ = false;
};

/// The layout file a component was read from, kept from its load context (UI controls that report
/// links later, from their Awake); taking it forgets it.
void RememberLayoutFile(const Component* c, const std::string& file);
/// The remembered file ("<code>" when the component was not built from data); forgets it.
std::string TakeLayoutFile(const Component* c);

/// Logs that a field of a layout names a missing node: the file, the object and the path.
void ReportMissingNode(const std::string& file, const Component* owner, std::string_view typeName,
                       std::string_view field, std::string_view path);

/// Resolves one link from `owner`'s Awake; a path that names nothing is reported and dropped.
template <class T>
void ResolveNode(NodeRef<T>& ref, const Component* owner, const std::string& file, std::string_view typeName,
                 std::string_view field) {
    if (!ref.pending()) return;
    const std::string path = ref.path();
    if (!ref.Resolve(owner->transform())) ReportMissingNode(file, owner, typeName, field, path);
}

/// Registers a NodeRef member (of the type or of a base) as a path field of a data type. A path within
/// the template is resolved once the whole tree exists, and one that names nothing is reported with the
/// file; a path from a root ("/Camera") may name an object made later and is left to the owner.
template <class C, class B, class T>
void NodeField(TypeBuilder<C>& b, const char* name, NodeRef<T> B::*member) {
    static_assert(std::is_base_of_v<B, C>);
    b.template Property<std::string>(
        name, [member](const C& c) { return (c.*member).PathFrom(c.transform()); },
        [member](C& c, const std::string& p) { (c.*member).SetPath(p); });
    b.OnLinked([member, name](C& c, const LoadContext& ctx) {
        NodeRef<T>& ref = c.*member;
        if (!ref.pending() || ref.path().starts_with('/')) return;
        const TypeInfo* type = ComponentRegistry::FindFor(&c);
        ResolveNode(ref, &c, ctx.file, type ? std::string_view(type->name) : std::string_view("component"), name);
    });
}

}  // namespace eng
