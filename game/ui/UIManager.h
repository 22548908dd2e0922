#pragma once
#include <string>
#include <type_traits>
#include <typeinfo>
#include <utility>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Singleton.h"
#include "engine/util/TypeName.h"
#include "game/ui/UIPanelBehaviour.h"

namespace uidetail {
template <class T, class = void>
struct HasPanelName : std::false_type {};
template <class T>
struct HasPanelName<T, std::void_t<decltype(T::PanelName)>> : std::true_type {};
}  // namespace uidetail

/// The registry of the scene's screens, a component on the UI root ("Canvas"). Screens are found
/// among the root's children by their type's name, or made from the template "Prefabs/UI/" + name.
class UIManager : public eng::SceneSingleton<UIManager> {
public:
    /// The registry of the current scene, or none.
    static inline UIManager*& Current = Instance;

    /// Finds or makes the panel, activates it, puts it on top of its siblings and shows it with
    /// `args` (any values; the screen documents what it expects and reads them with
    /// PanelArgs::Get). None without a registry or when the screen cannot be made.
    template <class T, class... A>
    static T* ShowPanel(A&&... args) {
        if (!Current) return nullptr;
        T* panel = GetPanel<T>();
        if (!panel) return nullptr;
        panel->transform()->SetAsLastSibling();
        panel->StartCoroutine(panel->Show(PanelArgs::Of(PanelName<T>(), std::forward<A>(args)...)));
        return panel;
    }

    /// Hides the panel (making it first when it does not exist yet). No animation, no OnClose.
    template <class T>
    static void ClosePanel() {
        if (!Current) return;
        if (T* panel = GetPanel<T>()) panel->gameObject()->SetActive(false);
    }

    /// The same by the screen's name, for the layers below the screens (the battle, the hero): the
    /// behaviour registered under `name` is put on the screen when it lacks one. None (logged)
    /// without a registry, a screen or a type of that name.
    ///   UIManager::ShowPanel("SettlementPanel", true);
    template <class... A>
    static UIPanelBehaviour* ShowPanel(const std::string& name, A&&... args) {
        if (!Current) return nullptr;
        UIPanelBehaviour* panel = GetPanel(name);
        if (!panel) return nullptr;
        panel->transform()->SetAsLastSibling();
        panel->StartCoroutine(panel->Show(PanelArgs::Of(name, std::forward<A>(args)...)));
        return panel;
    }
    /// Hides the screen of that name if the scene has it (it is not made for this).
    static void ClosePanel(const std::string& name);

    /// The name a panel type is found and loaded by (T::PanelName when it has one).
    template <class T>
    static const std::string& PanelName() {
        static const std::string name = [] {
            if constexpr (uidetail::HasPanelName<T>::value) return std::string(T::PanelName);
            else return eng::SimpleTypeName(typeid(T));
        }();
        return name;
    }

private:
    template <class T>
    static T* GetPanel() {
        static_assert(std::is_base_of_v<UIPanelBehaviour, T>, "screens derive from UIPanelBehaviour");
        eng::GameObject* go = FindOrCreate(PanelName<T>());
        if (!go) return nullptr;
        T* panel = go->GetComponent<T>();
        // templates carry no panel behaviour: adding it to the active copy runs its creation hooks now
        if (!panel) panel = go->AddComponent<T>();
        return panel;
    }
    static UIPanelBehaviour* GetPanel(const std::string& name);
    /// The child of that name (activated), or a fresh copy of its template fitted to the root.
    static eng::GameObject* FindOrCreate(const std::string& name);
};
