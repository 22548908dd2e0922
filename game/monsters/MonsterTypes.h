#pragma once

/// The monsters folder's registration (game::RegisterGame calls it): the kinds, their projectiles,
/// markers and effects, and their factories.
void RegisterMonsterTypes();
