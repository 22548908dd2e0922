/*
 * Returns static state to its first values: the built-in classes reset in a fixed order, then
 * added functions run in order of registration.
 */
#include "game/data/GameStatics.h"

#include <algorithm>
#include <vector>

#include "game/data/Conf.h"
#include "game/data/GlobalConfig.h"
#include "game/data/PlayerSystem.h"
#include "game/services/InterstitiaUtil.h"
#include "game/services/NubrixAnalyticsManager.h"
#include "game/services/ServiceConfig.h"

namespace {
// Being function-local, the list is built on first use, even when AddReset runs during static
// initialisation.
std::vector<void (*)()>& Resets() {
    static std::vector<void (*)()> resets;
    return resets;
}
}  // namespace

void GameStatics::ResetAll() {
    PlayerSystem::Reset();
    Conf::Reset();
    GlobalConfig::ResetWarnings();
    InterstitiaUtil::Reset();
    ServiceConfig::Reset();
    NubrixAnalyticsManager::Reset();
    for (auto fn : Resets()) fn();
}

void GameStatics::AddReset(void (*reset)()) {
    auto& r = Resets();
    if (std::find(r.begin(), r.end(), reset) == r.end()) r.push_back(reset);
}
