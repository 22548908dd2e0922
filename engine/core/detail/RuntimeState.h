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

struct PhaseList {
    std::vector<Component*> items;
    size_t holes = 0;
};

struct State {
    // objects
    std::vector<std::unique_ptr<GameObject>> objects;
    std::vector<GameObject*> roots;
    PhaseList lists[3];  // update, fixed, late
    std::vector<std::pair<ObjectId, Component*>> pendingStart;
    std::vector<ObjectId> destroyQueue;
    struct Delayed { ObjectId id; double due; };
    std::vector<Delayed> delayedDestroy;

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

    // scenes
    std::string activeScene;
    std::string pendingScene;
    bool loadPending = false;
    int64_t sceneLoadFrame = 0;
    std::unordered_map<std::string, std::function<void()>> builders;
    std::vector<void (*)(const std::string&)> loadedHandlers;

    bool shuttingDown = false;
};

State& S();

void RemoveFromLists(Component* c);
void AddToLists(Component* c);
void QueueStart(Component* c);
void StopRoutinesOf(Component* c);
void CancelInvokesOf(Component* c);
void DestroyObjectNow(GameObject* go);
void DestroyComponentNow(Component* c);
RoutineHandle StartRoutine(Component* owner, Routine::Handle h, RoutineHandle parent);
bool RoutineDone(RoutineHandle h);
void StopRoutine(RoutineHandle h);

}  // namespace eng::detail
