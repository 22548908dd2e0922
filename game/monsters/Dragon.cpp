#include "game/monsters/Dragon.h"

// The kind's own skills arrive with the monsters; until then it stands, takes hits and dies.

void Dragon::Init(const MonsterReference* reference) { InitCommon(reference); }

Dragon* DragonFactory::CreateDragon(const MonsterReference* reference) {
    return Spawn([&](Dragon& m) { m.Init(reference); }, InitOrder::BeforeActivate);
}

Dragon* SmallDragonFactory::CreateSmallDragon(const MonsterReference* reference) {
    return Spawn([&](Dragon& m) { m.Init(reference); }, InitOrder::BeforeActivate);
}
