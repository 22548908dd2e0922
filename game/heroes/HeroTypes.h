#pragma once

/// The heroes folder's registration (game::RegisterGame calls it): fighters, their attack objects,
/// hit feedback, the joystick and the camera effects.
void RegisterHeroTypes();
