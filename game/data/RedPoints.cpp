#include "game/data/RedPoints.h"

#include "game/data/ConfigRecords.h"
#include "game/data/Define.h"
#include "game/data/GlobalConfig.h"
#include "game/data/PlayerSystem.h"

namespace RedPoints {

int ItemAmount(int itemType) {
    switch (itemType) {
        case Define::ItemType::Gold: return PlayerSystem::Gold;
        case Define::ItemType::BowFragment: return PlayerSystem::BowFragment;
        case Define::ItemType::SwordFragment: return PlayerSystem::SwordFragment;
        case Define::ItemType::Diamond: return PlayerSystem::Diamond;
        default: return 0;
    }
}

namespace {
template <class Row>
bool Affordable(const Row* row) {
    if (!row) return false;
    auto enough = [](int type, int count) {
        switch (type) {
            case Define::ItemType::Gold:
            case Define::ItemType::BowFragment:
            case Define::ItemType::SwordFragment:
            case Define::ItemType::Diamond: return ItemAmount(type) >= count;
            default: return false;
        }
    };
    return enough(row->Item1, row->Item1Count) && enough(row->Item2, row->Item2Count);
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
