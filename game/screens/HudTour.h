#pragma once

/// Developer scenes for looking at the battle's screens in the window (`--scene <name>`, any
/// `--lang`): each enters the stage-1 battle and plays it into one state through the same events
/// the fight raises, standing in for the hero where it does not act yet.
///   HudFight       the HUD mid-fight: hurt hero, full power with its flame, wave 3, a boss bar
///   HudSettlement  the battle won (every monster struck down), the settlement
///   HudRevive      the hero fallen, the revive screen
///   HudNewWeapon   the won battle finishing the broadsword's collection, its announcement
///   HudNewSkin     the same for the jungle ranger's skin
///   HudLeave       the back button's question, with a toast over the fight
///   HudBuffs       the developer's buff screen: the reels spin and stop, the middle card is
///                  taken (frame 200), skip (frame 360) floats its name over the hero
void RegisterHudTour();
