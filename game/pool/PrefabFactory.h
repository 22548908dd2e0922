#pragma once
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/resources/Resources.h"
#include "game/pool/ObjectPool.h"

/// What scene pools hand out: a scene object, read as null once it is destroyed.
using PooledObject = eng::Ref<eng::GameObject>;

/// Makes copies of a template under a parent node.
class PrefabFactory : public IObjectFactory<PooledObject> {
public:
    /// `prefab` may be none (a missing template): copies are then empty objects named `fallbackName`.
    PrefabFactory(const eng::Prefab* prefab, eng::Transform* parent, std::string fallbackName = "GameObject");

    /// A copy named after the template, under `parent` at local (0, 0, 0), active or not by `doActive`.
    PooledObject CreateObject(bool doActive) override;
    void DestroyObject(const PooledObject& t) override;
    void ActivateObject(const PooledObject& t) override;
    void UnActivateObject(const PooledObject& t) override;

    const eng::Prefab* prefab;
    eng::Ref<eng::Transform> parent;

private:
    std::string name_;
};
