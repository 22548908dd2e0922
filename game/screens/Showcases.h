#pragma once

/// Scenes for looking at the lobby's screens in the window, where nobody taps: each sets the
/// profile up for the state it shows, loads the real lobby (or the barbecue) and, once that has
/// laid itself out, opens what it shows as the player's taps would.
///
///   bowblade --data-dir /tmp/look --dev --scene Lobby-Forge --frames 40 --screenshot forge.png
///
/// They write the profile of the data folder they run in, so give them a folder of their own.
///
///   "Lobby-Weapons"        the weapons tab of a new profile
///   "Lobby-Sword"          the weapons tab with the sword of grade 2 and a developer's resources
///   "Lobby-Forge"          the forge dialog over the weapons tab (resources)
///   "Lobby-Skins"          the skins screen (resources; a skin owned, one to claim)
///   "Lobby-DailyMissions"  the daily missions, "Lobby-Sign" the sign-in, "Lobby-SignDay4" on its
///                          fourth day (the developer field that shows them: run with --dev)
///   "Lobby-Guide"          the guide's lobby steps: the weapons tab (step 4); "Lobby-GuideUpgrade"
///                          the upgrade (5), "Lobby-GuideSwitch" the switch (6)
///   "Barbecue-Busy"        the barbecue with a batch burning and gold on the ground
void RegisterShowcases();
