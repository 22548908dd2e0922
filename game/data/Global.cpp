#include "game/data/Global.h"

#include "engine/util/Log.h"
#include "engine/util/Random.h"

std::vector<int> Global::RandomMums(const std::vector<const DailyMissionReference*>& dailyMissions, int count) {
    std::vector<int> candidates;
    candidates.reserve(dailyMissions.size());
    for (const auto* m : dailyMissions)
        if (m) candidates.push_back(m->ID);
    std::vector<int> drawn;
    for (int i = 0; i < count; ++i) {
        // The first candidate stays out of the draw, so at least two must be left.
        if (candidates.size() < 2) {
            BB_LOG_ERROR("DailyMissionReference: {} missions cannot give {} daily missions (the first row is never drawn)",
                         dailyMissions.size(), count);
            break;
        }
        int index = eng::Random::Range(1, static_cast<int>(candidates.size()));
        drawn.push_back(candidates[static_cast<size_t>(index)]);
        candidates.erase(candidates.begin() + index);
    }
    return drawn;
}
