#pragma once

/// The lobby's registration (game::RegisterGame calls it): the lobby's screens and the hero
/// figure for data files. The screens it opens by name register themselves (ProgressionTypes).
void RegisterLobbyTypes();
