#pragma once

/// What the red points of the tab bar say. The lobby and the barbecue show the same ones.
namespace RedPoints {

/// The weapons tab: weapon 1 or weapon 2 could take its next level (the row at the damage level)
/// or its next grade (the row at its current grade), paid as the weapon screen pays it
/// (ItemCost::CanPay: two costs of one kind need their sum).
bool Weapons();

/// The barbecue tab: gold waits on the grill to be collected.
bool Hook();

}  // namespace RedPoints
