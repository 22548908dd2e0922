/*
 * Works out whether the two tab badges should show, reading the profile and config tables afresh
 * on each call and caching nothing.
 */
#include "game/data/RedPoints.h"

#include "game/data/ConfigRecords.h"
#include "game/data/GlobalConfig.h"
#include "game/data/ItemCost.h"
#include "game/data/PlayerSystem.h"

namespace RedPoints {

namespace {
template <class Row>
bool Affordable(const Row* row) {
    // The null test comes first because CostsOf takes a dereferenced row; no row means not
    // affordable.
    return row && ItemCost::CanPay(ItemCost::CostsOf(*row));
}
}  // namespace

bool Weapons() {
    for (int weapon : {1, 2}) {
        if (Affordable(GlobalConfig::GetWeaponLevelReference(weapon, PlayerSystem::Damage))) return true;
        if (Affordable(GlobalConfig::GetWeaponGradeReference(weapon, PlayerSystem::GetWeaponGrade(weapon)))) return true;
    }
    return false;
}

bool Hook() { return PlayerSystem::BarbecueGold > 0; }

}  // namespace RedPoints
