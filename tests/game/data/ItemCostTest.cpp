// What upgrades cost and the sign-in pays, by item type: costs of one kind are one cost of their sum.
#include <gtest/gtest.h>

#include <array>
#include <span>

#include "DataFixture.h"
#include "game/data/ItemCost.h"
#include "game/data/PlayerSystem.h"

namespace {

// A row asking for 60 and 50 gold is paid with 110, never with 60 and then 50 more than the
// player has.
TEST_F(DataTest, CostsOfOneKindAreCheckedAndPaidAsTheirSum) {
    PlayerSystem::InitGameData();
    const std::array<ItemCost::Cost, 2> twiceGold{ItemCost::Cost{2, 60}, ItemCost::Cost{2, 50}};
    PlayerSystem::SetGold(100);
    EXPECT_TRUE(ItemCost::Covers(std::span(twiceGold).first(1), twiceGold[0])) << "each alone is covered";
    EXPECT_FALSE(ItemCost::CanPay(twiceGold));
    EXPECT_FALSE(ItemCost::Pay(twiceGold));
    EXPECT_EQ(PlayerSystem::GetGold(), 100);
    PlayerSystem::SetGold(110);
    EXPECT_TRUE(ItemCost::Pay(twiceGold));
    EXPECT_EQ(PlayerSystem::GetGold(), 0);

    // meat, skins and unknown items never pay for an upgrade, even a free one
    for (int item : {6, 101, 999}) EXPECT_FALSE(ItemCost::CanPay(std::array{ItemCost::Cost{item, 0}})) << item;
}

}  // namespace
