#pragma once
#include <functional>
#include <string>

namespace eng {
class GameObject;
}

/// The lobby reaches the screens it opens (skins, daily missions, sign-in, the novice guide) and
/// the weapon list's behaviour by name, through this small registry, so that it knows none of
/// their classes and runs when one of them is left out of a build. Their registration
/// (RegisterProgressionTypes) adds one line each:
///
///   LobbyScreens::AddOpener("SkinPanel", [] { return UIManager::ShowPanel<SkinPanel>() != nullptr; });
///   LobbyScreens::AddBehaviour("WeaponPanel", [](eng::GameObject* go) {
///       if (!go->GetComponent<WeaponPanel>()) go->AddComponent<WeaponPanel>();
///   });
namespace LobbyScreens {

/// Opens the screen through the panel registry; false when it could not be shown.
using Opener = std::function<bool()>;
/// Gives a screen that the lobby layout carries as a child its behaviour (when it has none yet).
using Behaviour = std::function<void(eng::GameObject*)>;

void AddOpener(const std::string& name, Opener open);
void AddBehaviour(const std::string& name, Behaviour attach);

/// Opens the named screen; false (and one log line per name and run) when no opener is known or
/// the screen could not be shown.
bool Open(const std::string& name);
/// Gives `host` the named behaviour; false (one log line per name and run) when none is known.
bool Attach(const std::string& name, eng::GameObject* host);

bool HasOpener(const std::string& name);
/// Forgets every entry (a fresh process).
void Reset();

}  // namespace LobbyScreens
