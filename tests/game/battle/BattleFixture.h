#pragma once
#include <string>

#include "game/ScenarioFixture.h"

/// A scenario in a battle scene, entered the way a run enters it: a battle scene loaded before the
/// lobby has run in the process sends the game to "Main" first, and the next entry proceeds.
class BattleTest : public ScenarioTest {
protected:
    using ScenarioTest::ScenarioTest;

    /// Loads `scene` twice over, as a run that went through the lobby does; true when the battle
    /// scene is the active one afterwards (its first frame, the set-up, runs in the next Step).
    bool EnterBattle(const std::string& scene) {
        game.LoadScene(scene);
        game.Step(1);  // its controller sends the run to the lobby first
        return game.LoadScene(scene);
    }
};
