#include "game/monsters/MonsterTypes.h"

#include "engine/resources/Reflection.h"
#include "game/monsters/BaseMonster.h"
#include "game/monsters/Dinosaur.h"
#include "game/monsters/Dragon.h"
#include "game/monsters/FireExplosion.h"
#include "game/monsters/Fireball.h"
#include "game/monsters/FireballRedCircle.h"
#include "game/monsters/Golem.h"
#include "game/monsters/Meteorite.h"
#include "game/monsters/MeteoriteRedCircle.h"
#include "game/monsters/Rectangle.h"
#include "game/monsters/RefreshMonster.h"
#include "game/monsters/Snowball.h"
#include "game/monsters/Snowman.h"
#include "game/monsters/Stomp.h"
#include "game/monsters/StompRedCircle.h"
#include "game/monsters/Stone.h"
#include "game/monsters/StoneRedCircle.h"
#include "game/monsters/Strike.h"
#include "game/monsters/TurtleShell.h"
#include "game/monsters/TurtleShellStrike.h"
#include "game/monsters/WhiteCircle.h"

namespace {
void RegisterMonsterTypesNow() {
    using eng::ComponentRegistry;
    ComponentRegistry::Register<BaseMonster>("BaseMonster");
    ComponentRegistry::Register<Dinosaur>("Dinosaur").Base<BaseMonster>();
    ComponentRegistry::Register<DinosaurFactory>("DinosaurFactory");
    ComponentRegistry::Register<SmallDinosaurFactory>("SmallDinosaurFactory");
    ComponentRegistry::Register<Dragon>("Dragon").Base<BaseMonster>();
    ComponentRegistry::Register<DragonFactory>("DragonFactory");
    ComponentRegistry::Register<SmallDragonFactory>("SmallDragonFactory");
    ComponentRegistry::Register<Golem>("Golem").Base<BaseMonster>();
    ComponentRegistry::Register<GolemFactory>("GolemFactory");
    ComponentRegistry::Register<SmallGolemFactory>("SmallGolemFactory");
    ComponentRegistry::Register<Snowman>("Snowman").Base<BaseMonster>();
    ComponentRegistry::Register<SnowmanFactory>("SnowmanFactory");
    ComponentRegistry::Register<SmallSnowmanFactory>("SmallSnowmanFactory");
    ComponentRegistry::Register<TurtleShell>("TurtleShell").Base<BaseMonster>();
    ComponentRegistry::Register<TurtleShellFactory>("TurtleShellFactory");
    ComponentRegistry::Register<SmallTurtleShellFactory>("SmallTurtleShellFactory");
    ComponentRegistry::Register<Meteorite>("Meteorite");
    ComponentRegistry::Register<MeteoriteFactory>("MeteoriteFactory");
    ComponentRegistry::Register<Fireball>("Fireball");
    ComponentRegistry::Register<FireballFactory>("FireballFactory");
    ComponentRegistry::Register<Stone>("Stone");
    ComponentRegistry::Register<StoneFactory>("StoneFactory");
    ComponentRegistry::Register<Snowball>("Snowball");
    ComponentRegistry::Register<SnowballFactory>("SnowballFactory");
    ComponentRegistry::Register<Stomp>("Stomp");
    ComponentRegistry::Register<StompFactory>("StompFactory");
    ComponentRegistry::Register<FireExplosion>("FireExplosion");
    ComponentRegistry::Register<FireExplosionFactory>("FireExplosionFactory");
    ComponentRegistry::Register<RefreshMonster>("RefreshMonster");
    ComponentRegistry::Register<RefreshMonsterFactory>("RefreshMonsterFactory");
    ComponentRegistry::Register<MeteoriteRedCircle>("MeteoriteRedCircle");
    ComponentRegistry::Register<MeteoriteRedCircleFactory>("MeteoriteRedCircleFactory");
    ComponentRegistry::Register<FireballRedCircle>("FireballRedCircle");
    ComponentRegistry::Register<FireballRedCircleFactory>("FireballRedCircleFactory");
    ComponentRegistry::Register<StoneRedCircle>("StoneRedCircle");
    ComponentRegistry::Register<StoneRedCircleFactory>("StoneRedCircleFactory");
    ComponentRegistry::Register<StompRedCircle>("StompRedCircle");
    ComponentRegistry::Register<StompRedCircleFactory>("StompRedCircleFactory");
    ComponentRegistry::Register<WhiteCircle>("WhiteCircle");
    ComponentRegistry::Register<WhiteCircleFactory>("WhiteCircleFactory");
    ComponentRegistry::Register<Rectangle>("Rectangle");
    ComponentRegistry::Register<RectangleFactory>("RectangleFactory");
    ComponentRegistry::Register<Strike>("Strike");
    ComponentRegistry::Register<StrikeFactory>("StrikeFactory");
    ComponentRegistry::Register<TurtleShellStrike>("TurtleShellStrike");
    ComponentRegistry::Register<TurtleShellStrikeFactory>("TurtleShellStrikeFactory");
}
}  // namespace

void RegisterMonsterTypes() { eng::ComponentRegistry::AddModule(&RegisterMonsterTypesNow); }
