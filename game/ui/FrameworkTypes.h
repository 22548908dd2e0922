#pragma once

/// The ui folder's registration (game::RegisterGame calls it): the panel registry, the buttons
/// and listeners for data files, and the framework's demo scene.
void RegisterUiTypes();
