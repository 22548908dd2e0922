#pragma once
#include <memory>
#include <typeindex>
#include <vector>

namespace eng {

/// An engine system stepped by the frame loop (input, UI events, physics, tweens, animation ...).
/// The engine's systems are made with the runtime, in frame order (engine/EngineSystems.cpp), and
/// live until it shuts down.
class Subsystem {
public:
    virtual ~Subsystem() = default;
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
    /// Destroys every object (running their OnDisable/OnDestroy) and every system, then runs the
    /// static resets (eng::Statics), also when no runtime exists; the next Get starts afresh.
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

    /// One of the runtime's systems. The engine's own exist from the start; any other type is
    /// added after them (see AddSystem).
    template <class T>
    T& System() {
        if (T* s = FindSystem<T>()) return *s;
        return AddSystem<T>();
    }
    /// The system of that type, or null (while the runtime shuts down, or one never added).
    template <class T>
    T* FindSystem() const {
        return static_cast<T*>(Find(std::type_index(typeid(T))));
    }
    /// Adds a system after the engine's. Added during a frame, it takes its first step next frame
    /// (the lists the frame walks never change under it).
    template <class T>
    T& AddSystem() {
        auto p = std::make_unique<T>();
        T& ref = *p;
        Add(std::type_index(typeid(T)), std::move(p));
        return ref;
    }
    /// The systems in frame order.
    std::vector<Subsystem*> Systems() const;

    ~Runtime();

private:
    friend class SceneManager;
    Runtime();
    struct SysEntry {
        std::type_index type;
        std::unique_ptr<Subsystem> ptr;
    };
    Subsystem* Find(std::type_index t) const;
    void Add(std::type_index t, std::unique_ptr<Subsystem> p);
    void JoinPendingSystems();
    std::vector<SysEntry> systems_;
    std::vector<SysEntry> pendingSystems_;  // added during a frame
    bool quit_ = false;
};

namespace detail {
/// Makes the engine's systems in frame order (engine/EngineSystems.cpp).
void AddEngineSystems(Runtime& runtime);
}  // namespace detail

}  // namespace eng
