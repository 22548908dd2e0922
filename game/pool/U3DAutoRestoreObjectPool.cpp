/*
 * Puts the generic pool into the scene as a component. Waking runs Build, which resolves the
 * template and the parent node, makes the factory, then the pool on top of it, and fills in the
 * first idle copies. From then on Update returns finished copies each frame, and the other calls
 * pass straight through to the inner pool.
 */
#include "game/pool/U3DAutoRestoreObjectPool.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/resources/Reflection.h"
#include "engine/resources/Resources.h"
#include "engine/util/Log.h"
#include "game/pool/TimeBaseChecker.h"

U3DAutoRestoreObjectPool* U3DAutoRestoreObjectPool::Create(const std::string& name, const std::string& prefabPath,
                                                           int maxCount, int initCount, eng::Transform* parentNode,
                                                           eng::Transform* under) {
    eng::GameObject* go = eng::GameObject::Create(name, under);
    // inactive while the fields are set: the pool builds itself when it first wakes
    go->SetActive(false);
    auto* p = go->AddComponent<U3DAutoRestoreObjectPool>();
    p->prefab = prefabPath;
    p->maxCount = maxCount;
    p->initCount = initCount;
    p->parentNode = parentNode;
    go->SetActive(true);
    return p;
}

void U3DAutoRestoreObjectPool::Awake() { Build(); }

// Reads the fields once, so a later change to prefab or maxCount does not reach the built pool.
void U3DAutoRestoreObjectPool::Build() {
    const eng::Prefab* tpl = nullptr;
    if (prefab.empty()) {
        BB_LOG_ERROR("pool '{}': no template set (field 'prefab')", gameObject()->name());
    } else {
        tpl = eng::Resources::Load<eng::Prefab>(prefab);
        // A missing template is logged but does not stop the build: the factory then makes empty
        // objects.
        if (!tpl) BB_LOG_ERROR("pool '{}': no template '{}'", gameObject()->name(), prefab);
    }
    // A node already in parentNode wins, then the parent path, then the pool's own transform.
    eng::Transform* under = parentNode.get();
    if (!under && !parent.empty()) {
        if (eng::GameObject* node = eng::GameObject::Find(parent)) under = node->transform();
        else BB_LOG_ERROR("pool '{}': no parent node '{}'; copies go under the pool", gameObject()->name(), parent);
    }
    if (!under) under = transform();
    parentNode = under;
    // The part after the last slash: "Prefabs/Effects/Bleed" gives "Bleed", and a path without a
    // slash is kept whole. An empty path falls back to the pool object's name.
    std::string fallback = prefab.substr(prefab.find_last_of('/') == std::string::npos ? 0 : prefab.find_last_of('/') + 1);
    factory_ = std::make_unique<PrefabFactory>(tpl, under, fallback.empty() ? gameObject()->name() : fallback);
    pool = std::make_unique<ActiveRestoreObjectPool<PooledObject>>(factory_.get(), maxCount);
    // With maxCount 10, an initCount of 12 becomes 10.
    initCount = std::min(initCount, maxCount);
    for (int i = 0; i < initCount; ++i) pool->AddObject();
}

void U3DAutoRestoreObjectPool::Update() { pool->CheckRestore(); }

// The copy starts with no checker, so while it exists it stays out until SetRestore names one that
// reports done, or until Restore or Clear is called.
AutoRestoreHandle<PooledObject> U3DAutoRestoreObjectPool::Take() { return pool->Take(); }
void U3DAutoRestoreObjectPool::Restore(const AutoRestoreHandle<PooledObject>& wrapper) { pool->Restore(wrapper); }
void U3DAutoRestoreObjectPool::AddObject() { pool->AddObject(); }
// Before the pool is built there is nothing to count, so this reads 0.
int U3DAutoRestoreObjectPool::IdleCount() const { return pool ? pool->IdleCount() : 0; }
int U3DAutoRestoreObjectPool::ActiveCount() const { return pool ? pool->ActiveCount() : 0; }
void U3DAutoRestoreObjectPool::Clear() {
    if (pool) pool->Clear();
}
void U3DAutoRestoreObjectPool::CheckRestore() { pool->CheckRestore(); }

namespace {
void RegisterPoolTypesNow() {
    // Data files refer to the type and its fields by these strings, so renaming one breaks the
    // templates that use it.
    eng::ComponentRegistry::Register<U3DAutoRestoreObjectPool>("U3DAutoRestoreObjectPool")
        .Field("prefab", &U3DAutoRestoreObjectPool::prefab)
        .Field("parent", &U3DAutoRestoreObjectPool::parent)
        .Field("maxCount", &U3DAutoRestoreObjectPool::maxCount)
        .Field("initCount", &U3DAutoRestoreObjectPool::initCount);
    eng::ComponentRegistry::Register<TimeBaseChecker>("TimeBaseChecker").Field("time", &TimeBaseChecker::time);
}
}  // namespace

void RegisterPoolTypes() { eng::ComponentRegistry::AddModule(&RegisterPoolTypesNow); }
