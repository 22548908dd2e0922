#pragma once

/// The battle folder's registration (game::RegisterGame calls it): the battle controller and the
/// small scene utilities.
void RegisterBattleTypes();
