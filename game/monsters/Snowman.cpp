#include "game/monsters/Snowman.h"

// The kind's own skills arrive with the monsters; until then it stands, takes hits and dies.

void Snowman::Init(const MonsterReference* reference) { InitCommon(reference); }

Snowman* SnowmanFactory::CreateSnowman(const MonsterReference* reference) {
    return Spawn([&](Snowman& m) { m.Init(reference); }, InitOrder::BeforeActivate);
}

Snowman* SmallSnowmanFactory::CreateSmallSnowman(const MonsterReference* reference) {
    return Spawn([&](Snowman& m) { m.Init(reference); }, InitOrder::BeforeActivate);
}
