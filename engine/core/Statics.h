#pragma once

namespace eng {

/// The one list of resets that bring static state back to a fresh process: input, audio's global
/// pause, the renderer's registries, the game's profile, tables and registries. Whoever owns
/// static state registers its reset once, next to the state:
///
///   // game/battle/MonsterSystem.cpp
///   static const bool registered = eng::Statics::AddReset(&MonsterSystem::Reset);
///
/// Runtime::Shutdown runs every reset after the last object is gone; a TestProcess shuts the
/// runtime down when it starts and when it ends, so each test begins from clean statics. Code
/// without a runtime (table tests) calls ResetAll itself.
class Statics {
public:
    /// Adds a reset (each function once); returns true so it can initialise a static.
    static bool AddReset(void (*reset)());
    /// Runs every reset in the order they were added.
    static void ResetAll();
};

}  // namespace eng
