#pragma once
// Internal state of the runtime, shared by the core's .cpp files only.
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"

namespace eng::detail {

struct InvokeEntry {
    ObjectId owner;
    Component* comp = nullptr;
    std::string name;
    std::function<void()> fn;  // empty: call `name` as a message
    double due = 0;
    float interval = -1;       // < 0: one shot
    int64_t lastFrame = -1;
    bool cancelled = false;
};

struct RoutineSlot {
    Routine::Handle h;
    ObjectId owner;
    Component* comp = nullptr;
    uint32_t gen = 0;
    RoutineHandle parent;
    int64_t startFrame = 0;
    bool running = false;
    bool stop = false;
    bool active = false;
};

/// The components of one per-frame phase, in the order they were enabled.
struct PhaseList {
    std::vector<Component*> items;
    size_t holes = 0;
};
enum Phase { kPhaseUpdate = 0, kPhaseFixedUpdate = 1, kPhaseLateUpdate = 2, kPhaseCount = 3 };

struct State {
    // objects
    std::vector<std::unique_ptr<GameObject>> objects;
    std::vector<GameObject*> roots;
    PhaseList lists[kPhaseCount];
    std::vector<std::pair<ObjectId, Component*>> pendingStart;
    std::vector<ObjectId> destroyQueue;
    // the lists a flush walks, kept so that their room serves every frame (no allocation for the
    // first destroy of a frame); `flushing` says the walk list is in use
    std::vector<ObjectId> destroyWalk;
    bool flushing = false;
    struct Delayed { ObjectId id; double due; };
    std::vector<Delayed> delayedDestroy;
    std::vector<Delayed> delayedDue;

    // calls and routines
    std::vector<InvokeEntry> invokes;
    std::vector<RoutineSlot> routines;
    std::vector<uint32_t> freeRoutineSlots;
    uint32_t routineGen = 1;
    RoutineHandle currentRoutine;

    // time
    float deltaTime = 0, unscaledDeltaTime = 0, fixedDeltaTime = 0.02f, timeScale = 1;
    double time = 0, unscaledTime = 0, fixedAccumulator = 0;
    int64_t frameCount = 0;
    bool inFixed = false;
    bool inFrame = false;

    // scenes
    std::string activeScene;
    std::string pendingScene;
    bool loadPending = false;
    int64_t sceneLoadFrame = 0;
    std::unordered_map<std::string, std::function<void()>> builders;
    std::vector<void (*)(const std::string&)> loadedHandlers;

    bool shuttingDown = false;
};

/// The state of the current runtime (made with it).
State& RuntimeState();
/// False before the first Runtime::Get and after Shutdown.
bool HasRuntimeState();

/// What the core's files do to the private parts of objects, components and transforms: the one
/// friend those classes have.
struct CoreAccess {
    // phase lists (Frame.cpp)
    static void AddToLists(Component* c);
    static void RemoveFromLists(Component* c);
    static void QueueStart(Component* c);
    static void RunStarts();
    static void RunPhase(Phase phase);
    static void CompactLists();

    // waking and sleeping (GameObject.cpp)
    static void Wake(Component* c);
    static void Enable(Component* c);
    static void Disable(Component* c);

    // destruction (Destroy.cpp)
    static void DestroyObjectNow(GameObject* go);
    static void DestroyComponentNow(Component* c);
    static void RemoveComponent(Component* c);
    static bool MarkQueued(Object* obj);
    static void FlushDestroyQueue();
    static void RunDelayedDestroys();

    // scenes (Scenes.cpp)
    static bool IsPersistentRoot(const GameObject* go) { return go->persistent_; }
    static void SetPersistentRoot(GameObject* go) { go->persistent_ = true; }
};

// delayed calls (Invoke.cpp)
void CancelInvokesOf(Component* c);
void RunInvokes();

// routines (Routines.cpp)
RoutineHandle StartRoutine(Component* owner, Routine::Handle h, RoutineHandle parent);
bool RoutineDone(RoutineHandle h);
void StopRoutine(RoutineHandle h);
void StopRoutinesOf(Component* c);
void RunRoutines();
void DestroyAllRoutines();

}  // namespace eng::detail
