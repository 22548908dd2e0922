#pragma once

/// The screens folder's registration (game::RegisterGame calls it): every screen and marker type by
/// the name the lower layers and the layouts reach it with.
void RegisterScreenTypes();
