#pragma once
#include <array>
#include <optional>
#include <span>

/// What the screens pay with and pay out: the profile's amounts by item type (Define::ItemType).
/// Weapon upgrades and forges cost gold, fragments and diamonds; the sign-in pays those and meat;
/// the weapons tab's red point asks the same CanPay as the buttons it points at.
namespace ItemCost {

/// The profile's amount of an item type it holds: 2 gold, 3 bow fragments, 4 sword fragments,
/// 5 diamonds, 6 meat; none for any other type.
std::optional<int> Held(int itemType);
/// Adds `amount` to that amount and saves it; false, and nothing changes, for another type.
bool Add(int itemType, int amount);
/// The item type of an item id (ItemReference), or 0 when the table has no such item.
int TypeOf(int itemId);

/// One cost of a weapon level or grade: `count` of the item `item` (an ItemReference id).
struct Cost {
    int item = 0;
    int count = 0;
};
/// Only gold, fragments and diamonds pay for upgrades; a cost of any other item never can be paid.
bool IsPayable(int itemType);
/// What the profile must hold of the cost's kind for the whole list: costs of one kind are added
/// together (a row that asks twice for gold asks for the sum). A negative count asks for nothing.
long long TotalOfKind(std::span<const Cost> costs, int itemType);
/// True when every kind in the list is payable and held in full.
bool CanPay(std::span<const Cost> costs);
/// Takes the costs from the profile (saved) when CanPay; false and nothing taken otherwise.
bool Pay(std::span<const Cost> costs);
/// Whether the profile covers what the list asks of this cost's kind (a slot's count shows red when not).
bool Covers(std::span<const Cost> costs, const Cost& cost);

/// The two costs of a weapon level or grade record.
template <class Record>
inline std::array<Cost, 2> CostsOf(const Record& r) {
    return {Cost{r.Item1, r.Item1Count}, Cost{r.Item2, r.Item2Count}};
}

}  // namespace ItemCost
