#pragma once

/// The screens folder's registration (game::RegisterGame calls it): every screen and marker type by
/// the name the lower layers and the layouts reach it with.
void RegisterScreenTypes();

/// The developer panel's switch for the buff screen, the panel's last row (game::RegisterGame calls
/// it after every other folder has added its rows).
void RegisterBuffScreenSetting();
