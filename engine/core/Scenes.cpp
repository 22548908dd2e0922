// Scenes by name: a load takes effect at the end of the frame.
#include <algorithm>

#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/core/detail/RuntimeState.h"
#include "engine/util/Log.h"

namespace eng {
using detail::CoreAccess;
using detail::RuntimeState;

void BuildSceneFromData(const std::string& name, bool& found);  // resources/Prefab.cpp

// Only records the name, so when several calls come before the load is processed, the last one
// wins. An unknown name goes unnoticed here and is reported by ProcessPendingLoad.
void SceneManager::LoadScene(const std::string& name) {
    auto& st = RuntimeState();
    st.pendingScene = name;
    st.loadPending = true;
}
void SceneManager::RegisterBuilder(const std::string& name, std::function<void()> builder) {
    RuntimeState().builders[name] = std::move(builder);
}
const std::string& SceneManager::ActiveSceneName() { return RuntimeState().activeScene; }
bool SceneManager::LoadPending() { return RuntimeState().loadPending; }
int64_t SceneManager::FramesSinceLoad() { return RuntimeState().frameCount - RuntimeState().sceneLoadFrame; }
void SceneManager::AddLoadedHandler(void (*fn)(const std::string&)) {
    auto& h = RuntimeState().loadedHandlers;
    if (std::find(h.begin(), h.end(), fn) == h.end()) h.push_back(fn);
}
void SceneManager::Reset() {
    auto& st = RuntimeState();
    st.builders.clear();
    st.loadedHandlers.clear();
    st.activeScene.clear();
    st.loadPending = false;
}

void SceneManager::ProcessPendingLoad() {
    auto& st = RuntimeState();
    if (!st.loadPending) return;
    // Cleared before any teardown or building, so a LoadScene call made by a builder or a loaded
    // handler queues a further load instead of being wiped.
    st.loadPending = false;
    // A copy, since a LoadScene call during the build overwrites pendingScene while the name is
    // still needed for the handlers.
    std::string name = st.pendingScene;
    auto it = st.builders.find(name);
    bool hasData = it != st.builders.end() || HasScene(name);
    if (!hasData) {
        BB_LOG_ERROR("LoadScene: no scene named '{}' (no builder, no Scenes/{} file); staying in '{}'", name, name,
                     st.activeScene);
        return;
    }
    Runtime& rt = Runtime::Get();
    for (auto& s : rt.systems_) s.ptr->OnSceneUnload();
    // the old scene goes, persistent roots stay
    std::vector<GameObject*> doomed;
    // Collected into a list of their own first, so that destroying a root cannot disturb the walk
    // over st.roots.
    for (GameObject* r : st.roots)
        if (!CoreAccess::IsPersistentRoot(r)) doomed.push_back(r);
    for (GameObject* g : doomed) CoreAccess::DestroyObjectNow(g);
    CoreAccess::FlushDestroyQueue();
    // Set before the build, so code run by the builder already sees the new name and
    // FramesSinceLoad() of 0.
    st.activeScene = name;
    st.sceneLoadFrame = st.frameCount;
    if (it != st.builders.end()) {
        auto fn = it->second;
        fn();
    } else {
        bool found = false;
        BuildSceneFromData(name, found);
    }
    // Walks a copy: a handler that adds another cannot invalidate the loop, and the added one is
    // first called at the next load.
    auto handlers = st.loadedHandlers;
    for (auto fn : handlers) fn(name);
}

}  // namespace eng
