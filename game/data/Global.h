#pragma once
#include <vector>

#include "game/data/ConfigRecords.h"

/// Scene utilities shared across the game. This part holds the draws the profile needs;
/// the sprite-atlas and material operations join it with the battle scene.
class Global {
public:
    /// Draws `count` mission ids for the day from the missions' ids in table order. Position 0,
    /// the first mission of the table, is never drawn; each drawn id leaves the candidates.
    /// With too few missions the draw stops early (and says so in the log) instead of failing.
    static std::vector<int> RandomMums(const std::vector<const DailyMissionReference*>& dailyMissions, int count);
};
