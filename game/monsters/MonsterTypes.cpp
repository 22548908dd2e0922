/*
 * Registers this folder's components and factories with the engine's ComponentRegistry under their
 * class names. RegisterMonsterTypes only hands over a function; the registrations happen when that
 * function is run. Shared bases come first, then the monster kinds, projectiles, effects and
 * markers, each followed by its factories. Where a class is registered with Base, that base is one
 * of the five shared ones from the first group.
 */
#include "game/monsters/MonsterTypes.h"

#include "engine/resources/Reflection.h"
#include "game/monsters/BaseMonster.h"
#include "game/monsters/ChargeMarker.h"
#include "game/monsters/Dinosaur.h"
#include "game/monsters/Dragon.h"
#include "game/monsters/FireExplosion.h"
#include "game/monsters/Fireball.h"
#include "game/monsters/FireballRedCircle.h"
#include "game/monsters/Golem.h"
#include "game/monsters/GuidedProjectile.h"
#include "game/monsters/Meteorite.h"
#include "game/monsters/MeteoriteRedCircle.h"
#include "game/monsters/Rectangle.h"
#include "game/monsters/RedCircle.h"
#include "game/monsters/RefreshMonster.h"
#include "game/monsters/Snowball.h"
#include "game/monsters/Snowman.h"
#include "game/monsters/SnowmanAnimator.h"
#include "game/monsters/Stomp.h"
#include "game/monsters/StompRedCircle.h"
#include "game/monsters/Stone.h"
#include "game/monsters/StoneRedCircle.h"
#include "game/monsters/Strike.h"
#include "game/monsters/TurtleShell.h"
#include "game/monsters/TimedEffect.h"
#include "game/monsters/TurtleShellStrike.h"
#include "game/monsters/WhiteCircle.h"

namespace {
// The string in each line repeats the class name exactly. A new component or factory of this
// folder needs its own line here, with Base added if it derives from a shared base.
void RegisterMonsterTypesNow() {
    using eng::ComponentRegistry;
    // These are the types that later lines name in Base, so they are registered ahead of
    // everything that refers to them.
    ComponentRegistry::Register<BaseMonster>("BaseMonster");
    ComponentRegistry::Register<GuidedProjectile>("GuidedProjectile");
    ComponentRegistry::Register<TimedEffect>("TimedEffect");
    ComponentRegistry::Register<RedCircle>("RedCircle");
    ComponentRegistry::Register<ChargeMarker>("ChargeMarker");
    // Stands alone: it names no base, and no later line uses it as one.
    ComponentRegistry::Register<SnowmanAnimator>("SnowmanAnimator");
    // Each monster kind takes three lines: one component and two factories. There is no separate
    // small component, because the small factory is a type of its own that spawns the same class,
    // as DragonFactory and SmallDragonFactory do with Dragon.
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
    // No Base here, because Meteorite derives straight from eng::Component and moves by a tween,
    // not by GuidedProjectile's Update.
    ComponentRegistry::Register<Meteorite>("Meteorite");
    ComponentRegistry::Register<MeteoriteFactory>("MeteoriteFactory");
    // Fireball and Stone name GuidedProjectile, which holds their flight and landing code.
    ComponentRegistry::Register<Fireball>("Fireball").Base<GuidedProjectile>();
    ComponentRegistry::Register<FireballFactory>("FireballFactory");
    ComponentRegistry::Register<Stone>("Stone").Base<GuidedProjectile>();
    ComponentRegistry::Register<StoneFactory>("StoneFactory");
    // Unlike Fireball and Stone, Snowball is registered without GuidedProjectile as its base.
    ComponentRegistry::Register<Snowball>("Snowball");
    ComponentRegistry::Register<SnowballFactory>("SnowballFactory");
    // The three effects from here on, Stomp, FireExplosion and RefreshMonster, share TimedEffect.
    ComponentRegistry::Register<Stomp>("Stomp").Base<TimedEffect>();
    ComponentRegistry::Register<StompFactory>("StompFactory");
    ComponentRegistry::Register<FireExplosion>("FireExplosion").Base<TimedEffect>();
    ComponentRegistry::Register<FireExplosionFactory>("FireExplosionFactory");
    ComponentRegistry::Register<RefreshMonster>("RefreshMonster").Base<TimedEffect>();
    ComponentRegistry::Register<RefreshMonsterFactory>("RefreshMonsterFactory");
    // The meteorite, fireball and stone circles share RedCircle, which supplies their reset,
    // placing and growth.
    ComponentRegistry::Register<MeteoriteRedCircle>("MeteoriteRedCircle").Base<RedCircle>();
    ComponentRegistry::Register<MeteoriteRedCircleFactory>("MeteoriteRedCircleFactory");
    ComponentRegistry::Register<FireballRedCircle>("FireballRedCircle").Base<RedCircle>();
    ComponentRegistry::Register<FireballRedCircleFactory>("FireballRedCircleFactory");
    ComponentRegistry::Register<StoneRedCircle>("StoneRedCircle").Base<RedCircle>();
    ComponentRegistry::Register<StoneRedCircleFactory>("StoneRedCircleFactory");
    // Despite its name this one is based on TimedEffect, not RedCircle, and so is WhiteCircle
    // below. Code that looks for RedCircle should not expect to find either.
    ComponentRegistry::Register<StompRedCircle>("StompRedCircle").Base<TimedEffect>();
    ComponentRegistry::Register<StompRedCircleFactory>("StompRedCircleFactory");
    ComponentRegistry::Register<WhiteCircle>("WhiteCircle").Base<TimedEffect>();
    ComponentRegistry::Register<WhiteCircleFactory>("WhiteCircleFactory");
    // Rectangle, Strike and TurtleShellStrike share ChargeMarker as their base.
    ComponentRegistry::Register<Rectangle>("Rectangle").Base<ChargeMarker>();
    ComponentRegistry::Register<RectangleFactory>("RectangleFactory");
    ComponentRegistry::Register<Strike>("Strike").Base<ChargeMarker>();
    ComponentRegistry::Register<StrikeFactory>("StrikeFactory");
    ComponentRegistry::Register<TurtleShellStrike>("TurtleShellStrike").Base<ChargeMarker>();
    ComponentRegistry::Register<TurtleShellStrikeFactory>("TurtleShellStrikeFactory");
}
}  // namespace

// Passes the function's address without calling it, so nothing is registered yet when this
// returns.
void RegisterMonsterTypes() { eng::ComponentRegistry::AddModule(&RegisterMonsterTypesNow); }
