#pragma once
#include <cstring>
#include <functional>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/resources/Reflection.h"

namespace eng {

class Transform;
class GameObject;

/// A listener bound in a layout file: a method (without arguments) called by name on the
/// components of the node at `target` (a path from the control, see ResolveNodePath).
struct PersistentCall {
    std::string target;
    std::string method;
};

template <>
struct JsonConvert<PersistentCall> {
    static bool Read(const Json& j, PersistentCall& out, std::string& err);
    static Json Write(const PersistentCall& v);
};

/// The persistent part of a control's event: resolved against the control once its tree exists.
class PersistentCalls {
public:
    std::vector<PersistentCall> calls;
    /// Finds the targets; a call whose target is missing is reported (file, control, path) and dropped.
    void Resolve(Transform* owner, const std::string& file, std::string_view what);
    /// Calls each method by name; a target that takes no such method is reported once.
    void Invoke() const;
    bool empty() const { return calls.empty(); }

private:
    std::vector<Ref<GameObject>> targets_;
    mutable std::vector<bool> reported_;
    bool resolved_ = false;
    std::string file_;
    std::string what_;
};

/// A control's event (a click, a new value): the engine's Event with the calls bound in data.
/// Persistent calls run first, then the listeners added from code in the order they were added;
/// a listener that is a member function of a scene object (or added with its owner) is skipped
/// once that object is destroyed.
template <class... Args>
class UiEvent : public Event<Args...> {
public:
    using Fn = std::function<void(Args...)>;

    /// Returns an id for RemoveListener.
    int AddListener(Fn fn) { return static_cast<int>(this->Add(std::move(fn)).value); }
    template <class T>
    int AddListener(T* obj, void (T::*m)(Args...)) {
        return static_cast<int>(this->Add(obj, m).value);
    }
    void RemoveListener(int id) { this->Remove(HandlerId{static_cast<uint32_t>(id)}); }
    /// Removes the most recently added listener with this object and member function.
    template <class T>
    void RemoveListener(T* obj, void (T::*m)(Args...)) {
        this->Remove(obj, m);
    }
    /// Removes the listeners added from code; calls bound in data stay.
    void RemoveAllListeners() { this->Clear(); }
    int listenerCount() const { return static_cast<int>(this->Count()); }

    void Invoke(Args... args) const {
        persistent.Invoke();
        this->Raise(args...);
    }

    PersistentCalls persistent;
};

}  // namespace eng
