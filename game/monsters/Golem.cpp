#include "game/monsters/Golem.h"

// The kind's own skills arrive with the monsters; until then it stands, takes hits and dies.

void Golem::Init(const MonsterReference* reference) { InitCommon(reference); }

Golem* GolemFactory::CreateGolem(const MonsterReference* reference) {
    return Spawn([&](Golem& m) { m.Init(reference); }, InitOrder::BeforeActivate);
}

Golem* SmallGolemFactory::CreateSmallGolem(const MonsterReference* reference) {
    return Spawn([&](Golem& m) { m.Init(reference); }, InitOrder::BeforeActivate);
}
