/*
 * Describes the hero-side components to the engine's registry: a string name, the base class where
 * one is declared, and the fields reachable by name. RegisterHeroTypes only hands over a function
 * pointer; the entries are made when RegisterHeroTypesNow itself runs. The names are plain
 * strings, so renaming a C++ class does not change the name it is registered under.
 */
#include "game/heroes/HeroTypes.h"

#include "engine/resources/Reflection.h"
#include "game/heroes/BasePlayer.h"
#include "game/heroes/BaseSkill.h"
#include "game/heroes/Bleed.h"
#include "game/heroes/Blood.h"
#include "game/heroes/BowArrow.h"
#include "game/heroes/Buff.h"
#include "game/heroes/BuffItem.h"
#include "game/heroes/ControllCamera.h"
#include "game/heroes/Joystick.h"
#include "game/heroes/Player.h"
#include "game/heroes/PlayerSkill.h"
#include "game/heroes/Robot.h"
#include "game/heroes/RobotSkill.h"
#include "game/heroes/Sword.h"

namespace {
void RegisterHeroTypesNow() {
    using eng::ComponentRegistry;
    ComponentRegistry::Register<BasePlayer>("BasePlayer");
    ComponentRegistry::Register<Player>("Player").Base<BasePlayer>();
    ComponentRegistry::Register<Robot>("Robot").Base<BasePlayer>();
    ComponentRegistry::Register<BaseSkill>("BaseSkill");
    ComponentRegistry::Register<BowArrow>("BowArrow").Base<BaseSkill>();
    // The string repeats the class's spelling, and a lookup by name has to use the same letters.
    ComponentRegistry::Register<BowArrowFactroy>("BowArrowFactroy");
    ComponentRegistry::Register<Sword>("Sword").Base<BaseSkill>().Field("weaponGrade", &Sword::weaponGrade);
    ComponentRegistry::Register<PlayerSkill>("PlayerSkill").Base<BaseSkill>();
    ComponentRegistry::Register<RobotSkill>("RobotSkill").Base<BaseSkill>();
    // The base given here is Sword rather than BaseSkill, so the declared chain runs RobotSword,
    // Sword, BaseSkill.
    ComponentRegistry::Register<RobotSword>("RobotSword").Base<Sword>().Field("weaponGrade", &RobotSword::weaponGrade);
    ComponentRegistry::Register<Blood>("Blood").Base<ScreenMarker>();
    ComponentRegistry::Register<BloodFactory>("BloodFactory");
    ComponentRegistry::Register<Bleed>("Bleed");
    ComponentRegistry::Register<BleedFactory>("BleedFactory");
    ComponentRegistry::Register<Buff>("Buff").Base<ScreenMarker>();
    ComponentRegistry::Register<BuffFactory>("BuffFactory");
    ComponentRegistry::Register<BuffItem>("BuffItem").Base<UIPanelBehaviour>();
    // Only the tuning values are listed. The three RectTransform references are found by path in
    // Joystick::Awake.
    ComponentRegistry::Register<Joystick>("Joystick")
        .Field("maxRadius", &Joystick::maxRadius)
        .Field("activatedAxis", &Joystick::activatedAxis)
        .Field("showDirection", &Joystick::showDirection);
    // The running state, such as shake and originalPos, is left out because the component sets it
    // itself.
    ComponentRegistry::Register<ControllCamera>("ControllCamera")
        .Field("shakeAmount", &ControllCamera::shakeAmount)
        .Field("decreaseFactor", &ControllCamera::decreaseFactor);
}
}  // namespace

void RegisterHeroTypes() { eng::ComponentRegistry::AddModule(&RegisterHeroTypesNow); }
