#pragma once
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/pool/ObjectPool.h"
#include "game/pool/PrefabFactory.h"

/// The scene-side pool: copies of one template, handed out and taken back by themselves once
/// their checker reports Restore (checked every frame).
///
/// A pool object template ("Prefabs/ObjectPools/<Name>ObjectPool") carries this component:
///   {"name": "BleedObjectPool",
///    "components": [{"type": "U3DAutoRestoreObjectPool", "prefab": "Prefabs/Effects/Bleed",
///                    "parent": "", "maxCount": 10, "initCount": 5}]}
/// `prefab` is the resource path of the copies' template; `parent` the path of the scene node the
/// copies go under ("" for the pool object itself; "Canvas" for screen labels); `maxCount` the most
/// idle copies kept; `initCount` the copies made in advance (never more than maxCount).
class U3DAutoRestoreObjectPool : public eng::Component, public IActiveRestoreObjectPool<PooledObject> {
public:
    std::string prefab;
    std::string parent;
    int maxCount = 10;
    int initCount = 0;

    /// A pool object built in code (tests, scenes without a template): fields are set before it wakes.
    /// `parentNode` wins over a `parent` path when given.
    static U3DAutoRestoreObjectPool* Create(const std::string& name, const std::string& prefabPath, int maxCount,
                                            int initCount, eng::Transform* parentNode = nullptr,
                                            eng::Transform* under = nullptr);

    AutoRestoreHandle<PooledObject> Take() override;
    void Restore(const AutoRestoreHandle<PooledObject>& wrapper) override;
    void AddObject() override;
    int IdleCount() const override;
    int ActiveCount() const override;
    void Clear() override;
    void CheckRestore() override;

    void Awake() override;
    void Update() override;

    /// The node copies go under (set before the pool wakes to override `parent`).
    eng::Ref<eng::Transform> parentNode;
    std::unique_ptr<ActiveRestoreObjectPool<PooledObject>> pool;

private:
    void Build();
    std::unique_ptr<PrefabFactory> factory_;
};

/// The pool folder's registration (game::RegisterGame calls it): the pool components for data files.
void RegisterPoolTypes();
