#pragma once

namespace app {

/// Makes the game's and the content's pieces known: component types for data files, the
/// generated assets, the ad facade's start-up hook and the demo scenes. Call once, after
/// StartProcess.
void RegisterGame();

}  // namespace app
