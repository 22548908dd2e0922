#pragma once
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>

#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace eng {

class GameObject;
class Transform;
class Collider;
struct Collision;
namespace detail {
struct CoreAccess;
}  // namespace detail

/// Which per-frame hooks a component class overrides; only those put it in a phase list.
enum HookBits : uint8_t { kHookUpdate = 1, kHookFixedUpdate = 2, kHookLateUpdate = 4 };

/// A behaviour on a scene object. Hooks run in the usual order: Awake and OnEnable when the
/// object is (or first becomes) active, Start before the first Update, Update every frame,
/// FixedUpdate every physics step, LateUpdate after all Updates, OnDisable on deactivation,
/// OnDestroy when destroyed (only for components that were awoken).
class Component : public Object {
public:
    Component() = default;
    ~Component() override;

    GameObject* gameObject() const { return go_; }
    Transform* transform() const;
    const std::string& name() const;

    bool enabled() const { return enabled_; }
    /// Destroy was called on it (or its object): it goes at the end of the frame.
    bool IsDestroyQueued() const;
    void SetEnabled(bool value);
    bool isActiveAndEnabled() const;

    // lifecycle hooks
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void FixedUpdate() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationPause(bool paused) {}
    virtual void OnApplicationFocus(bool focused) {}
    virtual void OnApplicationQuit() {}

    // physics notifications (the physics step hands them out after it has finished)
    virtual void OnTriggerEnter(Collider* other) {}
    virtual void OnTriggerStay(Collider* other) {}
    virtual void OnTriggerExit(Collider* other) {}
    virtual void OnCollisionEnter(const Collision& collision) {}
    virtual void OnCollisionStay(const Collision& collision) {}
    virtual void OnCollisionExit(const Collision& collision) {}

    /// Calls by name (animation events, Invoke by method name): true when this component took it.
    /// Classes list their methods with BB_MESSAGES.
    virtual bool ReceiveMessage(std::string_view method) { return false; }
    /// Whether ReceiveMessage would take `method` (without calling it): checks of data and Invoke.
    virtual bool AcceptsMessage(std::string_view method) const { return false; }
    /// The registered type name (prefab data), or a mangled fallback.
    virtual const char* TypeName() const;

    // delayed and repeating calls, in scaled time; they keep running while the object is
    // inactive and are dropped when the component is destroyed. A method named here that the
    // component does not list is reported when the call is made.
    void Invoke(std::string_view method, float delay);
    void Invoke(std::string_view name, std::function<void()> fn, float delay);
    /// A repeating call runs at most once per frame: an interval shorter than a frame behaves as "every frame".
    void InvokeRepeating(std::string_view method, float delay, float interval);
    void InvokeRepeating(std::string_view name, std::function<void()> fn, float delay, float interval);
    void CancelInvoke();
    void CancelInvoke(std::string_view name);
    bool IsInvoking() const;
    bool IsInvoking(std::string_view name) const;

    // frame-stepped routines; stopped when the object is deactivated or destroyed
    RoutineHandle StartCoroutine(Routine routine);
    void StopCoroutine(RoutineHandle handle);
    void StopAllCoroutines();

    template <class T> T* GetComponent() const;
    template <class T> T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T> T* AddComponent();

private:
    friend class GameObject;
    friend struct detail::CoreAccess;
    /// Runs once when the component is put on its object, before Awake and whether the object is
    /// active or not (the singleton helpers record themselves here).
    virtual void OnAttached() {}

    GameObject* go_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool startQueued_ = false;
    bool enableCalled_ = false;  // OnEnable ran and OnDisable has not
    bool destroyQueued_ = false;
    bool destroyed_ = false;
    uint8_t hooks_ = 0;
    int listIndex_[3] = {-1, -1, -1};
};

namespace detail {
/// True when a class redeclares a member function its base declares (pointers to members name
/// the class that declared them last).
template <class Derived, class Base>
inline constexpr bool kRedeclares = !std::is_same_v<Derived, Base>;
}  // namespace detail

/// The phase lists a component class joins: the hooks it overrides. A base whose Update,
/// FixedUpdate or LateUpdate only forwards to a hook of its own says so with BB_FORWARDS_HOOKS,
/// and then a subclass joins a list only when it overrides what the forward calls.
template <class T>
constexpr uint8_t HookMaskOf() {
    if constexpr (requires { T::template ForwardedHookMask<T>(); }) {
        return T::template ForwardedHookMask<T>();
    } else {
        uint8_t m = 0;
        if constexpr (detail::kRedeclares<decltype(&T::Update), void (Component::*)()>) m |= kHookUpdate;
        if constexpr (detail::kRedeclares<decltype(&T::FixedUpdate), void (Component::*)()>) m |= kHookFixedUpdate;
        if constexpr (detail::kRedeclares<decltype(&T::LateUpdate), void (Component::*)()>) m |= kHookLateUpdate;
        return m;
    }
}

template <class T>
struct MessageEntry {
    std::string_view name;
    void (T::*fn)();
};

}  // namespace eng

/// Lists the methods of a component class that can be called by name:
///   BB_MESSAGES(Monster, eng::Component, BB_MSG(Monster, OnAttack), BB_MSG(Monster, Disappear))
#define BB_MSG(Class, Method) ::eng::MessageEntry<Class>{#Method, &Class::Method}
#define BB_MESSAGES(Class, Base, ...)                                                   \
    static std::span<const ::eng::MessageEntry<Class>> MessageTable_() {               \
        static const ::eng::MessageEntry<Class> table_[] = {__VA_ARGS__};              \
        return table_;                                                                 \
    }                                                                                  \
    bool ReceiveMessage(std::string_view method_) override {                           \
        for (const auto& e_ : MessageTable_())                                         \
            if (e_.name == method_) {                                                  \
                (this->*e_.fn)();                                                      \
                return true;                                                           \
            }                                                                          \
        return Base::ReceiveMessage(method_);                                          \
    }                                                                                  \
    bool AcceptsMessage(std::string_view method_) const override {                     \
        for (const auto& e_ : MessageTable_())                                         \
            if (e_.name == method_) return true;                                       \
        return Base::AcceptsMessage(method_);                                          \
    }

/// In the body of a base class whose per-frame hooks forward to hooks of its own: names, in
/// order, what its Update, FixedUpdate and LateUpdate call (the phase itself when it does not
/// forward that one). A subclass then joins the Update list only when it overrides the forwarded
/// hook or Update itself, and so on:
///   class UIPanelBehaviour : public eng::Component {
///       void Update() override { OnUpdate(); }
///       void FixedUpdate() override { OnFixedUpdate(); }
///       BB_FORWARDS_HOOKS(UIPanelBehaviour, OnUpdate, OnFixedUpdate, LateUpdate)
///   };
#define BB_FORWARDS_HOOKS(Base, UpdateHook, FixedUpdateHook, LateUpdateHook)                                    \
    template <class T_>                                                                                        \
    static constexpr uint8_t ForwardedHookMask() {                                                             \
        using ::eng::detail::kRedeclares;                                                                      \
        uint8_t m_ = 0;                                                                                        \
        if constexpr (kRedeclares<decltype(&T_::UpdateHook), decltype(&Base::UpdateHook)> ||                   \
                      kRedeclares<decltype(&T_::Update), decltype(&Base::Update)>)                             \
            m_ |= ::eng::kHookUpdate;                                                                          \
        if constexpr (kRedeclares<decltype(&T_::FixedUpdateHook), decltype(&Base::FixedUpdateHook)> ||         \
                      kRedeclares<decltype(&T_::FixedUpdate), decltype(&Base::FixedUpdate)>)                   \
            m_ |= ::eng::kHookFixedUpdate;                                                                     \
        if constexpr (kRedeclares<decltype(&T_::LateUpdateHook), decltype(&Base::LateUpdateHook)> ||           \
                      kRedeclares<decltype(&T_::LateUpdate), decltype(&Base::LateUpdate)>)                     \
            m_ |= ::eng::kHookLateUpdate;                                                                      \
        return m_;                                                                                             \
    }
