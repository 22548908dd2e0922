#pragma once
#include "engine/core/Singleton.h"

/// Base of the service's persistent singletons: the engine's persistent singleton under the name
/// the service uses, where `Instance()` is the accessor that makes it on first use.
///   class NubrixManager : public NBSingletonBehaviour<NubrixManager> { ... };
///   NubrixManager::Instance()->PlayRewardAd("Revive", [] { ... });
template <class T>
class NBSingletonBehaviour : public eng::PersistentSingleton<T> {
public:
    /// The live one, made (named T::SingletonName, kept across scene loads) when there is none.
    static T* Instance() { return eng::PersistentSingleton<T>::GetInstance(); }
    /// The live one without making one.
    static T* Existing() { return eng::PersistentSingleton<T>::Instance; }
};
