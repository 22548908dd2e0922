#pragma once

/// What the red points of the tab bar say. The lobby and the barbecue show the same ones.
namespace RedPoints {

/// How much the player holds of an item type a price names: gold, bow fragments, sword fragments
/// or diamonds; 0 for any other type (no other type is ever paid with).
int ItemAmount(int itemType);

/// The weapons tab: weapon 1 or weapon 2 could take its next level (the row at the damage level)
/// or its next grade (the row at its current grade) with both of the items the player holds.
bool Weapons();

/// The barbecue tab: gold waits on the grill to be collected.
bool Hook();

}  // namespace RedPoints
