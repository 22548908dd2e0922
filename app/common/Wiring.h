#pragma once

namespace app {

/// Makes the content's and the game's pieces known: the generated assets (content), then the
/// game's types, scenes and hooks (game::RegisterGame). Call once, after StartProcess.
void RegisterAll();

}  // namespace app
