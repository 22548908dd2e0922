#pragma once
#include "engine/core/GameObject.h"

/// Base of the service's persistent singletons. `Instance()` returns the live one: the cached
/// instance, else one found among the loaded scenes' active objects, else a new object named after
/// the type (T::SingletonName) that survives scene loads. An instance made any other way records
/// itself when it wakes; a destroyed one clears the cache.
template <class T>
class NBSingletonBehaviour : public eng::Component {
public:
    static T* Instance() {
        if (instance_) return instance_;
        for (eng::GameObject* root : eng::GameObject::Roots()) {
            if (root->IsDestroyQueued()) continue;
            if (T* found = root->GetComponentInChildren<T>()) {
                instance_ = found;
                return found;
            }
        }
        eng::GameObject* go = eng::GameObject::Create(T::SingletonName);
        T* t = go->AddComponent<T>();
        eng::DontDestroyOnLoad(go);
        instance_ = t;
        return t;
    }
    /// The live instance without creating one.
    static T* Existing() { return instance_; }

    void Awake() override {
        if (!instance_) instance_ = static_cast<T*>(this);
    }
    void OnDestroy() override {
        if (instance_ == this) instance_ = nullptr;
    }

private:
    static inline T* instance_ = nullptr;
};
