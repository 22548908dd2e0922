#pragma once

/// The lobby's registration (game::RegisterGame calls it): the lobby's screens and the hero
/// figure for data files, and the screens of other folders the lobby opens by name.
void RegisterLobbyTypes();
