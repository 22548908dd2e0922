#include "game/monsters/Dinosaur.h"

// The kind's own skills arrive with the monsters; until then it stands, takes hits and dies.

void Dinosaur::Init(const MonsterReference* reference) { InitCommon(reference); }

Dinosaur* DinosaurFactory::CreateDinosaur(const MonsterReference* reference) {
    return Spawn([&](Dinosaur& m) { m.Init(reference); }, InitOrder::BeforeActivate);
}

Dinosaur* SmallDinosaurFactory::CreateSmallDinosaur(const MonsterReference* reference) {
    return Spawn([&](Dinosaur& m) { m.Init(reference); }, InitOrder::BeforeActivate);
}
