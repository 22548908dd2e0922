#pragma once
// The two singleton shapes of the game's behaviours, one helper each.
#include <string>
#include <type_traits>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/util/TypeName.h"

namespace eng {

namespace detail {
/// The one live component of a kind, recorded in `Instance` when it is put on its object (active
/// or not) and cleared when it goes: what both singleton shapes share. `Base` is the component
/// class it derives from (a kind with a behaviour base of its own).
template <class T, class Base = Component>
class RecordedInstance : public Base {
public:
    /// The newest live one; none once it is destroyed.
    static inline T* Instance = nullptr;

    ~RecordedInstance() override {
        if (self_ == this) {
            Instance = nullptr;
            self_ = nullptr;
        }
    }

private:
    void OnAttached() final {
        Instance = static_cast<T*>(this);
        self_ = this;
    }
    static inline const RecordedInstance* self_ = nullptr;
};
}  // namespace detail

/// A scene singleton: the one live component of its kind in the scene (the battle controller,
/// each spawn factory, the panel registry, the hero). `Instance` is set when the component is put
/// on its object (active or not) and cleared when it is destroyed, so it is none between scenes;
/// callers use it unchecked where the scene's set-up made one.
///
///   class BattleController : public eng::SceneSingleton<BattleController> { ... };
///   BattleController::Instance->StartWave();
///
/// A kind that derives from a behaviour base of its own names it second:
///   class Player : public eng::SceneSingleton<Player, BasePlayer> { ... };
///
/// A class that wants another name for it adds an alias (the panel registry's `Current`):
///   static inline UIManager*& Current = Instance;
template <class T, class Base = Component>
class SceneSingleton : public detail::RecordedInstance<T, Base> {
    static_assert(std::is_base_of_v<Component, Base>, "a scene singleton is a component");
};

/// A persistent singleton: made on first use and kept across scene loads (the audio manager, the
/// ads facade, the vibrator front). GetInstance makes a root object named after the class
/// (T::SingletonName when it declares one) with the component and keeps it; one made any other
/// way records itself in `Instance` just the same, and a destroyed one clears it.
///
///   class AudioManager : public eng::PersistentSingleton<AudioManager> { ... };
///   AudioManager::GetInstance()->SoundPlay("Button", false);
template <class T>
class PersistentSingleton : public detail::RecordedInstance<T> {
public:
    using detail::RecordedInstance<T>::Instance;

    /// The live one, made (and kept across scene loads) when there is none.
    static T* GetInstance() {
        if (!Instance) {
            GameObject* go = GameObject::Create(ObjectName());
            go->AddComponent<T>();
            DontDestroyOnLoad(go);
        }
        return Instance;
    }

    /// The name of the object GetInstance makes.
    static std::string ObjectName() {
        if constexpr (requires { T::SingletonName; }) return T::SingletonName;
        else return SimpleTypeName(typeid(T));
    }
};

}  // namespace eng
