#pragma once
#include <type_traits>
#include <utility>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Singleton.h"
#include "engine/util/Log.h"
#include "game/pool/ObjectPool.h"
#include "game/pool/U3DAutoRestoreObjectPool.h"

/// The pattern every spawn factory follows. A factory is a scene singleton added to its pool object
/// right after the pool; it records itself in `Instance`, finds `pool`, and hands out ready copies
/// carrying the kind's behaviour `T`, which becomes the copy's restore checker. A factory is a few
/// lines:
///
///   class BleedFactory : public SpawnFactory<BleedFactory, Bleed> {
///   public:
///       Bleed* CreateBleed(const eng::Vector3& position) {
///           return Spawn([&](Bleed& b) { b.Restore = false; b.time = 0; b.transform()->SetPosition(position); });
///       }
///   };
///
/// Kinds whose copies outlive the factory (arrows in flight, monsters) declare
///   static constexpr bool ClearPoolOnDestroy = false;
template <class Self, class T>
class SpawnFactory : public eng::SceneSingleton<Self> {
    static_assert(std::is_base_of_v<IAutoRestoreChecker, T>, "a pooled behaviour is its own restore checker");

public:
    eng::Ref<U3DAutoRestoreObjectPool> pool;

    static constexpr bool ClearPoolOnDestroy = true;

    /// When the setup runs: after the copy is activated (the pattern) or before it (the behaviour is
    /// set up before it first runs).
    enum class InitOrder { AfterActivate, BeforeActivate };

    void Awake() override {
        pool = this->gameObject()->template GetComponent<U3DAutoRestoreObjectPool>();
        if (!pool)
            BB_LOG_ERROR("{} on '{}': the object has no U3DAutoRestoreObjectPool", TypeLabel(), this->gameObject()->name());
    }

    void OnDestroy() override {
        if constexpr (Self::ClearPoolOnDestroy)
            if (pool) pool->Clear();
    }

protected:
    /// Takes a copy, gives it the behaviour if its template lacks one, activates it, runs `setup`
    /// (initialise and place) before or after the activation, and lists the behaviour as the copy's
    /// checker. None only when the factory has no pool (logged when it woke).
    template <class Setup>
    T* Spawn(Setup&& setup, InitOrder order = InitOrder::AfterActivate) {
        if (!pool) return nullptr;
        AutoRestoreHandle<PooledObject> w = pool->Take();
        eng::GameObject* go = w->Get().get();
        T* t = go->template GetComponent<T>();
        if (!t) t = go->template AddComponent<T>();
        if (order == InitOrder::BeforeActivate) std::forward<Setup>(setup)(*t);
        go->SetActive(true);
        if (order == InitOrder::AfterActivate) std::forward<Setup>(setup)(*t);
        w->SetRestore(t);
        return t;
    }

private:
    const char* TypeLabel() const { return this->TypeName(); }
};
