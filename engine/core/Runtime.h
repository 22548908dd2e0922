#pragma once
#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include "engine/core/Event.h"

namespace eng {

class GameObject;
class Component;

/// An engine system stepped by the frame loop (physics, animation, tweens, UI events ...).
/// Systems are created on first use through Runtime::System<T>() and live until the runtime shuts down.
class Subsystem {
public:
    virtual ~Subsystem() = default;
    /// Lower runs first within a phase.
    virtual int Order() const { return 0; }
    /// Before anything else in a frame (input, UI pointer events).
    virtual void EarlyUpdate() {}
    /// Once per physics step, after the components' FixedUpdate.
    virtual void FixedStep(float dt) {}
    /// After the components' Update, delayed calls and routines (tweens, animation).
    virtual void Update(float dt) {}
    /// After the components' LateUpdate (layout, cameras).
    virtual void LateUpdate() {}
    /// Before a scene's objects are destroyed by a load.
    virtual void OnSceneUnload() {}
};

/// The one runtime: object lists, the frame loop, delayed calls, routines and systems.
/// The whole frame order lives in Frame().
class Runtime {
public:
    /// The current runtime, created on first use.
    static Runtime& Get();
    /// Destroys every object (running their OnDisable/OnDestroy) and every system; the next Get starts afresh.
    static void Shutdown();
    static bool Exists();

    /// One frame of `realDt` seconds: physics steps, starts, updates, delayed calls, routines,
    /// systems, late updates, the destroy queue, then a pending scene load.
    void Frame(float realDt);

    /// Application pause (minimised, focus lost on a phone): told to every component.
    void SetApplicationPaused(bool paused);
    void SetApplicationFocus(bool focused);
    void Quit();
    bool QuitRequested() const { return quit_; }

    template <class T>
    T& System() {
        for (auto& s : systems_)
            if (s.type == std::type_index(typeid(T))) return static_cast<T&>(*s.ptr);
        auto p = std::make_unique<T>();
        T& ref = *p;
        AddSystem(std::type_index(typeid(T)), std::move(p));
        return ref;
    }
    template <class T>
    T* FindSystem() {
        for (auto& s : systems_)
            if (s.type == std::type_index(typeid(T))) return static_cast<T*>(s.ptr.get());
        return nullptr;
    }

    /// Hooks that run at Shutdown, after objects are gone (engine statics that must start clean).
    static void AddShutdownHook(void (*fn)());

    ~Runtime();

private:
    friend class GameObject;
    friend class Component;
    friend class SceneManager;
    friend void Destroy(class Object*, float);
    friend void DestroyImmediate(class Object*);
    Runtime();
    struct SysEntry { std::type_index type; std::unique_ptr<Subsystem> ptr; };
    void AddSystem(std::type_index t, std::unique_ptr<Subsystem> p);
    std::vector<SysEntry> systems_;
    bool quit_ = false;
};

}  // namespace eng
