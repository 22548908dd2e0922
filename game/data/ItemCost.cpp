/*
 * Maps item types to the profile's amounts and pays lists of costs from them. CanPay asks Covers
 * about each cost, Covers compares the amount held with the sum TotalOfKind finds for that kind,
 * and Pay takes the costs through Add once the whole list has passed.
 */
#include "game/data/ItemCost.h"

#include "game/data/Define.h"
#include "game/data/GlobalConfig.h"
#include "game/data/PlayerSystem.h"

namespace ItemCost {

std::optional<int> Held(int itemType) {
    switch (itemType) {
        case Define::ItemType::Gold: return PlayerSystem::Gold;
        case Define::ItemType::BowFragment: return PlayerSystem::BowFragment;
        case Define::ItemType::SwordFragment: return PlayerSystem::SwordFragment;
        case Define::ItemType::Diamond: return PlayerSystem::Diamond;
        case Define::ItemType::Meat: return PlayerSystem::Meat;
        default: return std::nullopt;
    }
}

// A negative amount takes away, which is how Pay uses it. The result is not checked against zero
// here, so the caller must check first.
bool Add(int itemType, int amount) {
    switch (itemType) {
        case Define::ItemType::Gold: PlayerSystem::SetGold(PlayerSystem::Gold + amount); return true;
        case Define::ItemType::BowFragment: PlayerSystem::SetBowFragment(PlayerSystem::BowFragment + amount); return true;
        case Define::ItemType::SwordFragment: PlayerSystem::SetSwordFragment(PlayerSystem::SwordFragment + amount); return true;
        case Define::ItemType::Diamond: PlayerSystem::SetDiamond(PlayerSystem::Diamond + amount); return true;
        case Define::ItemType::Meat: PlayerSystem::SetMeat(PlayerSystem::Meat + amount); return true;
        default: return false;
    }
}

int TypeOf(int itemId) {
    const ItemReference* item = GlobalConfig::GetItemReference(itemId);
    return item ? item->ItemType : 0;
}

// A range test, which relies on gold, both fragments and diamonds having neighbouring numbers, 2
// to 5.
bool IsPayable(int itemType) { return itemType >= Define::ItemType::Gold && itemType <= Define::ItemType::Diamond; }

long long TotalOfKind(std::span<const Cost> costs, int itemType) {
    long long total = 0;
    for (const Cost& c : costs)
        if (TypeOf(c.item) == itemType && c.count > 0) total += c.count;
    return total;
}

bool Covers(std::span<const Cost> costs, const Cost& cost) {
    const int type = TypeOf(cost.item);
    if (!IsPayable(type)) return false;
    // Held has a value for each payable type, so the dereference holds. Costs of 100 and 50 gold
    // need 150: with 120 held, both are uncovered.
    return *Held(type) >= TotalOfKind(costs, type);
}

bool CanPay(std::span<const Cost> costs) {
    for (const Cost& c : costs)
        if (!Covers(costs, c)) return false;
    return true;
}

bool Pay(std::span<const Cost> costs) {
    if (!CanPay(costs)) return false;
    // Skips negative counts, which would otherwise add to the profile.
    for (const Cost& c : costs)
        if (c.count > 0) Add(TypeOf(c.item), -c.count);
    return true;
}

}  // namespace ItemCost
