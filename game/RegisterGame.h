#pragma once

namespace game {

/// Makes the game's pieces known to the engine: component types for data files, scene builders,
/// the start-up hooks of the profile. Each folder has one registration, and this calls them in
/// the order of the layers; a new folder adds its one line here. The apps and the scenario
/// fixture call it once per process, after the content's registration. A folder's registration:
///
///   // game/monsters/MonsterTypes.cpp
///   void RegisterMonsterTypes() {
///       eng::ComponentRegistry::AddModule([] {
///           eng::ComponentRegistry::Register<BaseMonster>("BaseMonster");
///           eng::ComponentRegistry::Register<Dinosaur>("Dinosaur").Base<BaseMonster>();
///       });
///   }
///   // and in RegisterGame:  RegisterMonsterTypes();  // monsters/
void RegisterGame();

}  // namespace game
